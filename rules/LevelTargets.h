#pragma once
// LevelTargets: what the level being played asks for and how far the player has got.
//
// One need and one done counter per target kind, the score with its three star thresholds,
// the best score, the stars reached, the score type and the per-move counters that the board
// view keeps. The hub's level start builds one from the level text, fills the needs that come
// from the board, builds the display list and hands the object to the main LevelModel
// (`targets`); the clear counting raises the done counters and the score; the board view asks
// `is_passed`; the top panel shows the score and the display list; the level-end flow reads
// `stars` and `best`. The hub owns the object from one level start to the next.
//
// A need of 0 or less means the level does not ask for that target. The display list's
// entries point at the counters of this object, so it is neither copyable nor movable.
//
// Implementation split by role:
//   LevelTargets.cpp        keys, star thresholds, is_passed, of_add_score, the display list
//   LevelTargets_count.cpp  counting a clear: of_cal, of_cal_score_type2, of_cal_big and the
//                           pictures that fly to the top panel
#include <cstdint>
#include <string>
#include <vector>

#include "level/ClearCodes.h"
#include "rules/TargetItem.h"

class Cell;

class LevelTargets {
public:
    explicit LevelTargets(const std::string& level_text);
    ~LevelTargets() = default;
    LevelTargets(const LevelTargets&) = delete;
    LevelTargets& operator=(const LevelTargets&) = delete;
    LevelTargets(LevelTargets&&) = delete;
    LevelTargets& operator=(LevelTargets&&) = delete;

    // ---- keys, thresholds and the result ----

    // Reads the target keys of the level text, derives star1 and star2 from star3 and reads
    // the score type from "config/apple_setting".
    void of_init(std::string level_text);
    // True when every target is met: need <= 0 or done >= need for each pair.
    bool is_passed() const;
    // Adds n to the score, raises `best`, and raises `stars` to the thresholds reached.
    void of_add_score(std::int64_t n);
    // need - done (0 when negative) for each entry of a fresh display list, in its order.
    std::vector<int> of_get_left_counts();

    // ---- target display list ----

    // A new list: one entry per target with a need >= 1, in the fixed display order.
    TargetList of_get_target_list();

    // ---- counting a clear (before: the cell as it was, after: as the clear left it) ----

    // Score of one cell change; raises the done counters.
    std::int64_t of_cal(const Cell& before, const Cell& after);
    // Under score type 2 replaces `score` by the fall-based score and returns it; under type
    // 1 returns `score` unchanged.
    std::int64_t of_cal_score_type2(const Cell& before, const Cell& after, std::int64_t& score);
    // Counts a combination of two specials (ClearAction 2..18); returns 1.
    int of_cal_big(ClearAction action);
    // Pictures that fly from the cell to the target icons, in order.
    std::vector<std::string> of_get_target_play_imgs(const Cell& before, const Cell& after) const;
    // Pictures that fly for a combination of two specials.
    std::vector<std::string> of_get_target_play_imgs_big(ClearAction action) const;

    // ---- fields, in declaration order ----
    std::int64_t score_type = 0;  // 1 normal scoring, 2 scoring by the number of falls
    std::int64_t need_score = 0;
    std::int64_t need_jelly = 0;  // set by the level start
    std::int64_t need_s0 = 0, need_s1 = 0, need_s2 = 0, need_s3 = 0;
    std::int64_t need_s4 = 0, need_s5 = 0, need_s6 = 0, need_s7 = 0;
    std::int64_t need_s12 = 0, need_s13 = 0;
    std::int64_t need_line = 0, need_bomb = 0, need_same = 0;
    std::int64_t need_line_line = 0, need_bomb_bomb = 0, need_bomb_line = 0;
    std::int64_t need_same_same = 0, need_same_line = 0, need_same_bomb = 0;
    std::int64_t need_stone_0 = 0, need_stone_1 = 0, need_stone_10 = 0, need_stone_20 = 0;
    std::int64_t need_movestone = 0;
    std::int64_t need_chocolate = 0;
    std::int64_t need_lock = 0, need_oil = 0;
    std::int64_t need_bear = 0;  // set by the level start
    std::int64_t need_firefly = 0;
    std::int64_t need_move_static_stone = 0, need_hard_move_stone = 0;
    std::int64_t need_hardstone1 = 0;
    std::int64_t need_bottle = 0;
    std::int64_t need_footcloth = 0;  // set by the level start
    std::int64_t need_collect1 = 0, need_collect2 = 0, need_collect3 = 0;  // set by the level start
    std::int64_t need_collect4 = 0, need_collect5 = 0, need_collect6 = 0;
    std::int64_t need_collect7 = 0, need_collect8 = 0, need_collect9 = 0;
    std::int64_t need_bigstone_type1 = 0, need_bigstone_type2 = 0;
    std::int64_t need_bigstone_type3 = 0, need_bigstone_type4 = 0;
    std::int64_t need_bigstone_type5 = 0, need_bigstone_type6 = 0;
    std::int64_t need_bigstone_type7 = 0, need_bigstone_type8 = 0;
    std::int64_t star1 = 0, star2 = 0, star3 = 0;
    std::int64_t score = 0;  // done counter of need_score
    std::int64_t done_jelly = 0;
    std::int64_t done_s0 = 0, done_s1 = 0, done_s2 = 0, done_s3 = 0;
    std::int64_t done_s4 = 0, done_s5 = 0, done_s6 = 0, done_s7 = 0;
    std::int64_t done_s12 = 0, done_s13 = 0;
    std::int64_t done_line = 0, done_bomb = 0, done_same = 0;
    std::int64_t done_fish = 0;  // no need; read by the event tracker
    std::int64_t done_line_line = 0, done_bomb_bomb = 0, done_bomb_line = 0;
    std::int64_t done_same_same = 0, done_same_line = 0, done_same_bomb = 0;
    std::int64_t done_same_fish = 0;  // no need; read by the event tracker
    std::int64_t done_stone_0 = 0, done_stone_1 = 0, done_stone_10 = 0, done_stone_20 = 0;
    std::int64_t done_movestone = 0;
    std::int64_t done_chocolate = 0;
    std::int64_t done_lock = 0, done_oil = 0;
    std::int64_t done_bear = 0;
    std::int64_t done_firefly = 0;
    std::int64_t done_move_static_stone = 0, done_hard_move_stone = 0;
    std::int64_t done_hardstone1 = 0;
    std::int64_t done_bottle = 0;
    std::int64_t done_footcloth = 0;
    std::int64_t done_collect1 = 0, done_collect2 = 0, done_collect3 = 0;
    std::int64_t done_collect4 = 0, done_collect5 = 0, done_collect6 = 0;
    std::int64_t done_collect7 = 0, done_collect8 = 0, done_collect9 = 0;
    std::int64_t done_bigstone_type1 = 0, done_bigstone_type2 = 0;
    std::int64_t done_bigstone_type3 = 0, done_bigstone_type4 = 0;
    std::int64_t done_bigstone_type5 = 0, done_bigstone_type6 = 0;
    std::int64_t done_bigstone_type7 = 0, done_bigstone_type8 = 0;
    // The stored display list (built by the level start); its entries point into this object.
    TargetList target_list;
    std::int64_t best = 0;   // best score of this level: the record's best, raised by of_add_score
    std::int64_t stars = 0;  // 0..3

    // ---- per-move counters kept by the board view ----
    std::int64_t clear_steps = 0;    // clear steps of the current move
    std::int64_t move_score = 0;     // score of the current move
    std::int64_t cleared_cells = 0;  // cells cleared in the current move
    std::int64_t valid_moves = 0;    // valid swaps in a row
    std::int64_t fall_count = 0;     // falls of the current move
    std::int64_t combo = 0;          // combo count of the current move
    // Score shown on a cell for each leftover move when a passed level turns its moves into
    // specials.
    std::int64_t move_bonus = 2000;

    // Colour and goods counters by colour (0..7) or goods kind (12, 13); null for any other
    // value. Used by the refill's goods demand and the clear counting.
    std::int64_t* need_symbol(int kind);
    std::int64_t* done_symbol(int kind);
};
