#pragma once
// PanelUp: the in-level top panel on the game layer's layout: level number, score, moves or
// time left, bonus moves, the target icons with their remaining counts and ticks, the target
// progress cat, the girl character, the pause button and, after a win, the level coins. It
// receives the flights of collected target pictures and coins, and the girl's reactions.
//
// A plain object (no node, no virtual operations) that the game layer makes with `new` when
// the level scene is built and deletes when it releases the level; its nodes belong to the
// layer's layout, under "node_ui_gaming". The board reaches it only through the game layer
// (BoardHost), never directly.
//
// Counting. The counts on the target icons of collectable targets are the panel's own: they
// start at need - done when the targets are first shown and drop by one as each flying
// picture arrives, so an icon counts down in step with what the player sees fly (the
// footcloth target, which has no flights, always shows need - done). The score target shows
// its need and ticks when it is reached.
//
// Timing. The flights are actions on the board's effect layer (they stop with the board);
// the pandas' idle loop is an action on the game layer (it stops with the layer's actions).
// Every callback of those actions is guarded: it does nothing once the panel is deleted.
//
// Random draws, in this order: each panda target's reaction when the targets are built (and
// again every 5 s); per flying picture, a panda's reaction (bear flights from a board bear
// only), then the flight's side and its four path numbers; per coin, the coin flight's.
//
// Implementation split by role:
//   PanelUp.cpp          the panel: targets and their slots, visibility by budget, progress
//                        cat, moves warning, coin award, target fly delay
//   PanelUp_flights.cpp  target and coin flights
//   PanelUp_girl.cpp     the girl's reactions and the panda target icons
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/CellPos.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "rules/TargetItem.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
namespace eng::ui {
class TextBMFont;
}
namespace skel {
class SkeletonData;
class SkeletonNode;
}  // namespace skel

class Cell;
class LayerGame;
class PanelGame;

class PanelUp {
public:
    // ---- layout names ----
    static constexpr const char* kRootName = "node_ui_gaming";
    static constexpr const char* kLabelLevel = "label_level";
    static constexpr const char* kLabelMoves = "label_moves";
    static constexpr const char* kLabelMovesLeftAdded = "label_moves_left_added";
    static constexpr const char* kNodeMovesLeftAdded = "node_moves_left_added";
    static constexpr const char* kLabelTime = "label_time";
    static constexpr const char* kLabelScore = "label_score";
    static constexpr const char* kLabelCoinAward = "label_coin_award";
    static constexpr const char* kButtonPause = "button_pause";
    static constexpr const char* kNodeGirl = "node_girl";
    static constexpr const char* kNodeCoin = "node_coin";
    static constexpr const char* kNodeTarget = "node_target";
    static constexpr const char* kNodeProgress = "node_spine_target_progress_pos";
    static constexpr const char* kNodeCoinIn = "node_pos_coin_in";
    // Target containers for one, two, three and four or more targets, each with the slots
    // "sp_target_single_0" .. "_4" holding "node_symbol" (with the placeholder
    // "sp_target_single_demo"), the tick "sp_right" and the count "label_real".
    static constexpr const char* kTargetContainers[4] = {"node_one_targets", "node_two_targets",
                                                         "node_three_targets", "node_four_targets"};
    static constexpr const char* kTargetSlotPrefix = "sp_target_single_";
    static constexpr int kTargetSlots = 5;
    // Level coins shown at creation on a first pass.
    static constexpr std::int64_t kFirstPassCoins = 10;

    // ---- targets ----
    static constexpr const char* kTargetSymbol = "node_symbol";
    static constexpr const char* kTargetDemo = "sp_target_single_demo";
    static constexpr const char* kTargetTick = "sp_right";
    static constexpr const char* kTargetCount = "label_real";
    static constexpr const char* kScorePicture = "target_score.png";
    static constexpr const char* kFootclothPicture = "footcloth.png";
    static constexpr const char* kBearPicture = "target_bear.png";
    static constexpr const char* kFireflyPicture = "target_firefly.png";
    static constexpr const char* kGoods12Picture = "f12.png";
    static constexpr const char* kGoods13Picture = "f13.png";
    static constexpr const char* kStone20Picture = "target_stone_20.png";
    static constexpr const char* kStone10Picture = "target_stone_10.png";
    static constexpr const char* kRaceLinePicture = "target_line.png";
    static constexpr const char* kBigstonePrefix = "target_bigstone_type";  // 1..8, then ".png"
    static constexpr const char* kCollectMark = "target_collect";
    // The empty 128-unit frame that carries a target's own movie or skeleton.
    static constexpr const char* kEmptyFrame = "batch_back_128.png";
    static constexpr const char* kBearFlightFrame = "jellybear_frame.png";
    static constexpr const char* kGoods12Movie = "csb/tessarune_ui_spine_symbol/symbol_f12.csb";
    static constexpr const char* kGoods13Movie = "csb/tessarune_ui_spine_symbol/symbol_f13.csb";
    static constexpr float kGoodsMovieAt = 64;
    static constexpr int kGoodsMovieZ = 9;
    // Icons of board obstacles drawn smaller inside their slot.
    static constexpr const char* kSmallIcons[7] = {"oil1.png",    "lock1.png",         "jelly1.png",
                                                   "stone_oil.png", "footcloth.png", "target_stone1.png",
                                                   "target_stone_10.png"};
    static constexpr float kSmallIconScale = 0.9f;
    static constexpr const char* kCollectMovie = "csb/tessarune_effect_2021/eff_collect.csb";
    static constexpr float kCollectMovieScale = 1.2f;
    static constexpr const char* kSoundCollect = "quillopaz_sound/sound_target_collect.mp3";
    static constexpr const char* kSoundFull = "quillopaz_sound/sound_target_full.mp3";

    // ---- the progress cat: "spine/cat/cat" + stage + ".skel" / ".atlas", stages 1..3 ----
    static constexpr const char* kCatPrefix = "spine/cat/cat";
    static constexpr const char* kCatAnimation = "animation";
    static constexpr std::int32_t kLastStage = 3;

    // ---- counters ----
    static constexpr const char* kSoundWarnMove = "quillopaz_sound/sound_warn_move.mp3";
    static constexpr float kWarnScale = 1.3f;
    static constexpr double kWarnSeconds = 0.3;
    static constexpr const char* kMovesLeftAddedLayout = "csb/tessarune_ui_2021/ui_up_moves_left_added.csb";
    static constexpr int kMovesLeftAddedFrom = 30;
    static constexpr int kMovesLeftAddedTag = 30501;
    static constexpr double kJumpSeconds = 0.1;
    static constexpr float kJumpHeight = 10;

    // ---- flights ----
    static constexpr const char* kRaceMovie = "csb/tessarune_ui_competition/effect_add_one_score.csb";
    static constexpr float kRaceMovieScale = 0.5f;
    static constexpr int kFlightZ = 999;
    static constexpr const char* kSoundFruit = "quillopaz_sound/sound_clear_fruit.mp3";
    static constexpr const char* kBearHorizontalName = "name_sp_bear_heng";
    static constexpr const char* kBigstoneCollectPrefix = "sp_collect";
    static constexpr const char* kCoinArrivalMovie = "csb/tessarune_effect_2021/eff_hecheng.csb";
    static constexpr float kCoinArrivalScale = 0.8f;
    static constexpr const char* kSoundCoinAdd = "quillopaz_sound/sound_coin_add.mp3";

    // ---- the girl and the pandas ----
    static constexpr const char* kGirlSkeleton = "spine/QTV_girl.skel";
    static constexpr const char* kGirlAtlas = "spine/QTV_girl.atlas";
    static constexpr const char* kPandaSkeleton = "spine/panda.json";
    static constexpr const char* kPandaAtlas = "spine/panda.atlas";
    static constexpr const char* kPandaTargetName = "up_spine_panda_target_name";
    static constexpr float kPandaTargetX = 64;
    static constexpr float kPandaTargetY = 82;
    static constexpr float kPandaTargetScale = 0.1f;
    // The pandas' reactions by rand() % 5, with the sounds a flying panda plays.
    static constexpr const char* kPandaActs[5] = {"jump", "laugh", "wave", "nervous1", "scratchhead"};
    static constexpr const char* kPandaSounds[5] = {
        "quillopaz_sound/sound_clear_bear_panda_jump.mp3", "quillopaz_sound/sound_clear_bear_panda_laugh.mp3",
        "quillopaz_sound/sound_clear_bear_panda_scratchhead.mp3",
        "quillopaz_sound/sound_clear_bear_panda_nervous.mp3",
        "quillopaz_sound/sound_clear_bear_panda_scratchhead.mp3"};
    static constexpr double kPandaEverySeconds = 5;
    // A reaction coming less than this after the last accepted one is dropped.
    static constexpr double kGirlGapSeconds = 2;

    // One target of the panel.
    struct TargetSlot {
        eng::Node* extra = nullptr;   // hidden when the target is complete (when set)
        eng::Sprite* icon = nullptr;
        eng::ui::TextBMFont* label = nullptr;  // "label_real"
        eng::Node* tick = nullptr;             // "sp_right"
        std::int64_t reserved = 0;
        std::int64_t remaining = -1;  // the count shown; -1 until first shown
    };

    // ==== the panel (PanelUp.cpp) ====

    // Stores the owner, sets the level coins (10 on a first pass, else 0), then of_init and
    // of_refresh_counters.
    explicit PanelUp(LayerGame* owner);
    ~PanelUp();
    PanelUp(const PanelUp&) = delete;
    PanelUp& operator=(const PanelUp&) = delete;

    // Finds the panel's nodes under the layer, makes the girl, hooks the pause button, shows
    // the moves or the time label by the level's budget, builds the targets, hides the coin
    // award and shows the progress cat.
    void of_init();
    // Shows the target container for the number of targets and fills one slot per target
    // (a fifth target and those after it share the last slot): the icon on the slot's
    // placeholder, goods with their movie, a bear target with its panda (whose reactions
    // start), the tick hidden. Then the first refresh of the counts.
    void of_init_targets();
    // Score, moves, time ("m:ss", "h:mm:ss" from one hour on) and bonus moves show the hub's
    // current values.
    void of_refresh_counters();
    // The target icons show their counts, only while there is one slot per target. With
    // `animate`, collectable targets show their first count or, when `picture` names the
    // target whose flight arrived, count down by one with the collect sound, burst and wobble;
    // a finished target shows its tick (with the full sound the first time). Then the
    // progress cat.
    void of_refresh_target(bool animate, const std::string& picture);
    // The progress cat follows the targets: it only ever moves to a higher stage.
    void of_refresh_progress();
    // Few moves left: the moves counter swells and shrinks back, with the warning sound.
    void of_warn_moves();
    // 10 s left in a timed level (nothing to show).
    void of_time_warning();
    // The hub's bonus moves become 0 and the counters are refreshed.
    void of_clear_bonus_moves();
    // The level is won: "X" + the level coins show in place of the targets.
    void of_show_coin_award();
    // Seconds the board waits for the last target pictures: by the first target still
    // counting down (2.0 firefly, 1.8 bear, else 0.8); 0 when none is.
    float of_get_target_fly_delay();
    // The last bonus move was used: "node_moves_left_added" plays its ending from frame 30.
    void of_play_moves_left_added();
    // A success bonus special took a move or seconds: the moves and time labels jump once.
    void of_jump_budget_labels();
    // The pause button: the game layer's do_pause.
    void onPause();

    // The time text: "m:ss", or "h:mm:ss" from 3600 s on; below 0 shows 0.
    static std::string of_time_text(std::int64_t seconds);
    // The progress stage the targets earn: 3 when every target is done (or there is none);
    // else the number of done targets (at most 2), raised to 2 when the sum of the done
    // counts is above half the sum of the needs, and at least 1.
    static std::int32_t of_get_progress_stage(const TargetList& targets);

    // ==== flights (PanelUp_flights.cpp) ====

    // Target pictures ("name" or "name;suffix", the suffix naming a big stone's collect
    // point) fly from cell (row, col) to their icons; returns the names that flew. Nothing
    // flies in the green mode or while the slots do not match the targets. A "target_line.png"
    // on a first pass while the race runs adds one pending race point.
    std::vector<std::string> of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                               const Cell* cell);
    // `count` coins fly from a cell to the coin counter, each starting half a cell right of
    // the one before.
    void of_play_coin_add(int row, int col, int count);
    void of_play_coin_add_one(int row, int col, int index);
    // One coin arrived: the level coins and their label count up, with a burst and a sound.
    void on_coin_arrived();
    // The target that receives a flight of picture `name`: the first in list order with
    // that picture whose done count is not above its need; -1 for none.
    static int of_find_flight_target(const TargetList& targets, const std::string& name);

    // ==== the girl and the panda targets (PanelUp_girl.cpp) ====

    // The girl on "node_girl", idling.
    void of_init_girl();
    // Plays the names on the girl, then her idle tail ("jinzhang1", "jinzhang2" when the
    // budget is short: 4 moves or 10 s or less; else "idle1"), the last looping. Dropped
    // within 2 s of the last accepted reaction; accepted but not shown during the success
    // bonus or after the win.
    void of_play_girl(const std::vector<std::string>& names);
    void of_girl_happy();
    void of_girl_happy_combo();
    void of_girl_happy_chain();
    void of_girl_happy_collect();
    void of_girl_cheer();
    void of_girl_hint();
    void of_girl_idle();
    // The win dance, once per level; the fail pose. Neither waits for the 2 s gap.
    void of_girl_win();
    void of_girl_fail();
    // The pieces of escaping bugs grow to 1.5 times the piece scale.
    void of_play_fail_bug_up(const std::vector<CellPos>& positions);
    // Each panda target acts once (a random reaction, then waving); again every 5 s.
    void of_play_target_panda();
    void of_gift_notice();

    // ==== fields, in order ====
    LayerGame* owner = nullptr;                  // the game layer (not owned)
    eng::Node* root = nullptr;                   // "node_ui_gaming"
    eng::Node* target_node = nullptr;            // the shown target container
    std::vector<TargetSlot> slots;               // one per target, in target-list order
    eng::ui::TextBMFont* label_level = nullptr;
    eng::ui::TextBMFont* label_moves = nullptr;
    eng::ui::TextBMFont* label_moves_left_added = nullptr;
    eng::ui::TextBMFont* label_time = nullptr;
    eng::ui::TextBMFont* label_score = nullptr;
    skel::SkeletonNode* girl = nullptr;
    std::int32_t progress_stage = 0;
    eng::Vec2 moves_scale{1, 1};
    bool won = false;
    double last_girl_time = 0;
    std::int64_t level_coins = 0;                // coins earned in the level so far
    eng::ui::TextBMFont* label_coin_award = nullptr;

private:
    // The board of the owner (null when there is none).
    PanelGame* board() const;
    // `fn` made safe for an action on any node: it does nothing once the panel is deleted.
    std::function<void()> guarded(std::function<void()> fn) const;
    // The skeleton data of the girl and of the pandas, read on first use and kept while the
    // panel lives; null when the description is missing.
    skel::SkeletonData* girl_data();
    skel::SkeletonData* panda_data();
    // One flight of `name` from cell (row, col) to the icon of slot `index`.
    void of_fly_one(const std::string& name, const std::string& suffix, int row, int col, std::size_t index);
    // A flying panda's own act on its bear sprite's way off the board.
    void of_dress_flying_panda(eng::Sprite* flying, const std::string& bear_name);

    std::shared_ptr<PanelUp*> alive_ = std::make_shared<PanelUp*>(this);
    eng::RefPtr<skel::SkeletonData> girl_data_;
    eng::RefPtr<skel::SkeletonData> panda_data_;
};
