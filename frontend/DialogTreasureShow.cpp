/*
 * Shows the state of the treasure streak and keeps its time label current. Boxes and steps are set
 * once at opening, while of_update_time_left schedules itself again after each run.
 */
#include "frontend/DialogTreasureShow.h"

#include <string>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/SceneDialogs.h"

namespace {

TreasureStreak* streak() { return g != nullptr ? g->treasure_streak.get() : nullptr; }

}  // namespace

DialogTreasureShow* DialogTreasureShow::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogTreasureShow>(parent, z, listener);
}

DialogTreasureShow::~DialogTreasureShow() = default;

bool DialogTreasureShow::of_init_ui() {
    layout = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    if (g != nullptr) g->of_set_ui_by_country(layout);
    scene_dialogs::hook_button(layout, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(layout, kButtonContinue, [this] { on_close(); });

    const int tier = streak() != nullptr ? streak()->of_get_tier() : 0;
    const std::int64_t count = streak() != nullptr ? streak()->streak_count : 0;
    // With tier 3 boxes 1 and 2 are disabled and 3 to 5 enabled; tier 0 leaves all five enabled.
    for (int i = 1; i <= kBoxes; ++i) TUI::of_find_by_name_set_enable(layout, kBoxPrefix + std::to_string(i), i >= tier);
    // The steps go the other way: count 4 enables steps 1 to 4 and disables the rest.
    for (int i = 1; i <= kSteps; ++i) TUI::of_find_by_name_set_enable(layout, kStepPrefix + std::to_string(i), i <= count);
    // Fills the label at once and starts the repeating chain. Call it once only, since each
    // further call would add another chain.
    of_update_time_left();
    return true;
}

void DialogTreasureShow::on_close() { of_close(); }

void DialogTreasureShow::of_update_time_left() {
    if (streak() != nullptr) TUI::of_find_by_name_textbmfont_set_text(layout, kLabelTimeLeft, streak()->of_get_time_left());
    // The next run is scheduled even when there is no streak, so the label picks up again if one
    // appears.
    run_action(eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_update_time_left(); })}));
}
