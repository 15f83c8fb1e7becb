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
// SHELL. What stands now is the part the game layer needs to run a level: the constructor
// finds the panel's nodes, hooks the pause button, writes the counters, and clears the bonus
// moves. Every other operation below is declared with the signature its callers use and an
// empty body (or a neutral answer); the top-panel work fills them:
//   PanelUp.cpp          the panel: targets and their slots, visibility by budget, progress
//                        cat, moves warning, coin award, target fly delay
//   PanelUp_flights.cpp  target and coin flights
//   PanelUp_girl.cpp     the girl's reactions and the panda target icons
#include <cstdint>
#include <string>
#include <vector>

#include "level/CellPos.h"
#include "platform/engine/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
namespace eng::ui {
class TextBMFont;
}
namespace skel {
class SkeletonNode;
}

class Cell;
class LayerGame;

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

    // Finds the panel's nodes under the layer and hooks the pause button. (Shell: the girl,
    // the budget labels' visibility, the targets and the progress cat come with the top
    // panel.)
    void of_init();
    // Builds the target slots from the level's target list. (Shell: empty.)
    void of_init_targets();
    // Score, moves, time ("m:ss", "h:mm:ss" from one hour on) and bonus moves show the hub's
    // current values.
    void of_refresh_counters();
    // The target icons show their counts; `picture` names the target whose flight arrived
    // ("" none). (Shell: empty.)
    void of_refresh_target(bool animate, const std::string& picture);
    // The progress cat follows the targets. (Shell: empty.)
    void of_refresh_progress();
    // Few moves left: the moves counter warns. (Shell: empty.)
    void of_warn_moves();
    // 10 s left in a timed level (nothing to show).
    void of_time_warning();
    // The hub's bonus moves become 0 and the counters are refreshed.
    void of_clear_bonus_moves();
    // The level is won: the level coins show. (Shell: empty.)
    void of_show_coin_award();
    // Seconds the board waits for the last target pictures. (Shell: 0.)
    float of_get_target_fly_delay();
    // The last bonus move was used: the moves counter's ending. (Shell: empty.)
    void of_play_moves_left_added();
    // A success bonus special took a move or seconds: the budget labels jump. (Shell: empty.)
    void of_jump_budget_labels();
    // The pause button: the game layer's do_pause.
    void onPause();

    // ==== flights (PanelUp_flights.cpp) ====

    // Target pictures fly from cell (row, col) to their icons; returns those that flew.
    // (Shell: nothing flies.)
    std::vector<std::string> of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                               const Cell* cell);
    // Coins fly from a cell to the coin counter. (Shell: empty.)
    void of_play_coin_add(int row, int col, int count);
    void of_play_coin_add_one(int row, int col, int index);
    void on_coin_arrived();

    // ==== the girl and the panda targets (PanelUp_girl.cpp) ====
    // (Shell: every reaction is empty.)

    void of_init_girl();
    void of_play_girl(const std::vector<std::string>& names);
    void of_girl_happy();
    void of_girl_happy_combo();
    void of_girl_happy_chain();
    void of_girl_happy_collect();
    void of_girl_cheer();
    void of_girl_hint();
    void of_girl_idle();
    void of_girl_win();
    void of_girl_fail();
    void of_play_fail_bug_up(const std::vector<CellPos>& positions);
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
};
