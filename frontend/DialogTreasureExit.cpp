/*
 * Reads the treasure streak once while opening, sets the bar and the tier box from it, and passes
 * the player's answer to the listener. The streak itself is only read here; a missing one is shown
 * as count 0 and tier 0.
 */
#include "frontend/DialogTreasureExit.h"

#include <iterator>
#include <string>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoadingBar.h"
#include "scene/SceneDialogs.h"

namespace {

TreasureStreak* streak() { return g != nullptr ? g->treasure_streak.get() : nullptr; }

// The bar's percent by streak count 0 .. 15.
constexpr float kPercentByCount[] = {0, 10, 15, 25, 30, 35, 45, 50, 55, 60, 70, 75, 80, 85, 90, 100};

}  // namespace

DialogTreasureExit* DialogTreasureExit::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogTreasureExit>(parent, z, listener);
}

float DialogTreasureExit::of_progress_percent(std::int64_t streak_count) {
    // The table has 16 entries, so last is 15. Count 3 gives 25 percent, and count 40 is held to
    // the last entry, 100. Zero and negative counts return before the lookup.
    constexpr std::int64_t last = std::size(kPercentByCount) - 1;
    if (streak_count <= 0) return 0;
    return kPercentByCount[streak_count >= last ? last : streak_count];
}

DialogTreasureExit::~DialogTreasureExit() = default;

bool DialogTreasureExit::of_init_ui() {
    scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame);
    scene_dialogs::hook_button(root_node, kButtonYes, [this] { on_yes(); });
    scene_dialogs::hook_button(root_node, kButtonNo, [this] { on_no(); });

    // The cast gives null when the node is missing or is no loading bar, and the bar is then left
    // out.
    if (auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(root_node, kProgressBar)))
        bar->set_percent(of_progress_percent(streak() != nullptr ? streak()->streak_count : 0));
    const int tier = streak() != nullptr ? streak()->of_get_tier() : 0;
    eng::Node* message = TUI::of_find_by_name(root_node, kMessageNode);
    // Tier 3 shows only box 3; tier 0 matches no box, so all five are hidden.
    for (int i = 1; i <= kBoxes; ++i) TUI::of_find_by_name_set_visible(message, kBoxPrefix + std::to_string(i), i == tier);
    return true;
}

void DialogTreasureExit::on_yes() {
    // Emptied before the report, because the listener may close the dialog while handling it.
    if (auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(root_node, kProgressBar))) bar->set_percent(0);
    report(ACTION_TREASURE_EXIT_YES);
}

void DialogTreasureExit::on_no() { report(ACTION_TREASURE_EXIT_NO); }

void DialogTreasureExit::report(DialogAction action) {
    scene_dialogs::report(*this, action);
}
