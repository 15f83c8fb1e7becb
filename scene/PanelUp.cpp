// PanelUp: the panel, its counters and the pause button.
// SHELL: of_init finds the nodes and hooks the pause button, the counters and the bonus
// moves are complete; the target slots, the budget labels' visibility, the progress cat,
// the moves warning, the coin award and the fly delay are empty bodies that the top-panel
// work fills.
#include "scene/PanelUp.h"

#include <cstdio>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/ui/TextBMFont.h"
#include "rules/LevelTargets.h"
#include "scene/LayerGame.h"
#include "scene/SceneDialogs.h"

namespace {

eng::ui::TextBMFont* label_in(eng::Node* root, const char* name) {
    return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
}

// Seconds as "m:ss", or "h:mm:ss" from one hour on.
std::string time_text(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    if (seconds > 3599)
        std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%01lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

PanelUp::PanelUp(LayerGame* owner) : owner(owner) {
    level_coins = g != nullptr && g->first_pass ? kFirstPassCoins : 0;
    of_init();
    of_refresh_counters();
}

PanelUp::~PanelUp() = default;

void PanelUp::of_init() {
    root = TUI::of_find_by_name(owner, kRootName);
    label_level = label_in(root, kLabelLevel);
    label_moves = label_in(root, kLabelMoves);
    label_moves_left_added = label_in(root, kLabelMovesLeftAdded);
    label_time = label_in(root, kLabelTime);
    label_score = label_in(root, kLabelScore);
    label_coin_award = label_in(root, kLabelCoinAward);
    if (label_level != nullptr && g != nullptr) label_level->set_text(std::to_string(g->level));
    if (label_moves != nullptr) moves_scale = {label_moves->scale_x(), label_moves->scale_y()};
    scene_dialogs::hook_button(root, kButtonPause, [this] { onPause(); });
}

void PanelUp::of_init_targets() {}

void PanelUp::of_refresh_counters() {
    if (g == nullptr) return;
    if (label_score != nullptr && g->level_targets) label_score->set_text(std::to_string(g->level_targets->score));
    if (label_moves != nullptr) label_moves->set_text(std::to_string(g->moves_left));
    if (label_time != nullptr) label_time->set_text(time_text(g->time_left));
    if (label_moves_left_added != nullptr) label_moves_left_added->set_text(std::to_string(g->bonus_moves));
}

void PanelUp::of_refresh_target(bool animate, const std::string& picture) {}

void PanelUp::of_refresh_progress() {}

void PanelUp::of_warn_moves() {}

void PanelUp::of_time_warning() {}

void PanelUp::of_clear_bonus_moves() {
    if (g != nullptr) g->bonus_moves = 0;
    of_refresh_counters();
}

void PanelUp::of_show_coin_award() {}

float PanelUp::of_get_target_fly_delay() { return 0; }

void PanelUp::of_play_moves_left_added() {}

void PanelUp::of_jump_budget_labels() {}

void PanelUp::onPause() {
    if (owner != nullptr) owner->do_pause();
}
