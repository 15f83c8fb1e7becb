// DialogSevenDay: the dialog (the day count is in DialogSevenDay.cpp).
#include <algorithm>

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/DialogSevenDay.h"
#include "frontend/FrontendDialogs.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/DialogAward.h"
#include "scene/SceneDialogs.h"

namespace {

// Each text is an award list of "name,count" entries joined by ";", as day seven's
// "hammer,1;bomb,1". of_award_do passes it on whole through g->message.
struct BoxReward {
    const char* plain;
    const char* doubled;
};

constexpr BoxReward kRewards[DialogSevenDay::kDays] = {
    {"beforelineline,1", "beforelineline,2"}, {"beforebombbomb,1", "beforebombbomb,2"},
    {"beforesame,1", "beforesame,2"},         {"hammer,1", "hammer,2"},
    {"beforebombbomb,1", "beforebombbomb,2"}, {"bomb,1", "bomb,2"},
    {"hammer,1;bomb,1", "hammer,2;bomb,2"},
};

// Runs the layout's timeline on `node` from frame 0 to its end.
void play_timeline(eng::Node* node, const std::string& layout, bool loop) {
    // A missing node or a layout without a timeline is passed over, so the rest of the dialog
    // still shows.
    if (node == nullptr) return;
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(layout);
    if (timeline == nullptr) return;
    node->run_action(timeline);
    timeline->play(0, timeline->length(), loop);
}

}  // namespace

std::string DialogSevenDay::of_reward_of_box(std::int64_t box, bool doubled) {
    // Days start at 1 and the table at 0. Box 4 reads index 3, so doubled it gives "hammer,2"; box
    // 0 is held to day 1 and box 9 to day 7, which keeps the index inside the table.
    const BoxReward& r = kRewards[std::clamp<std::int64_t>(box, 1, kDays) - 1];
    return doubled ? r.doubled : r.plain;
}

std::int64_t DialogSevenDay::of_today_number() {
    // With is_tiny_screen() the day is a constant, so the claim day that of_award_do stores is
    // then the same on each claim.
    return DialogBase::is_tiny_screen() ? kTinyScreenDay : TFJava::of_get_today_number();
}

DialogSevenDay* DialogSevenDay::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogSevenDay>(parent, z, listener);
}

DialogSevenDay::~DialogSevenDay() = default;

bool DialogSevenDay::of_init_ui() {
    claimed = false;
    finishing = false;
    layout = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    if (g != nullptr) g->of_set_ui_by_country(layout);
    if (layout != nullptr) layout->set_name(kRootName);
    // Both of these buttons make the same plain claim. The video check below decides which of the
    // two button groups is visible.
    scene_dialogs::hook_button(layout, kButtonGetTwo, [this] { on_getit(); });
    scene_dialogs::hook_button(layout, kButtonGetOne, [this] { on_getit(); });
    scene_dialogs::hook_button(layout, kButtonDouble, [this] { on_double(); });

    const bool video = g != nullptr && g->of_video_can_play(kVideoPlacement);
    TUI::of_find_by_name_set_visible(layout, kNodeTwoPos, video);
    TUI::of_find_by_name_set_visible(layout, kNodeOnePos, !video);
    if (video) g->of_track_function(kTrackDoubleShown);

    // The box is fixed here while the dialog is open: show_boxes marks it and of_award_do pays it,
    // so the reward matches what is shown. The clamp also keeps the child and timeline names built
    // from it within 1 to 7.
    box_day = std::clamp<std::int64_t>(of_get_login_day(), 1, kDays);
    show_boxes();
    return true;
}

void DialogSevenDay::show_boxes() {
    for (int i = 1; i <= kDays; ++i) {
        eng::Node* box = TUI::of_find_by_name(layout, kBoxPrefix + std::to_string(i));
        if (box == nullptr) continue;
        // With box_day 3 the effect and the check show on box 3 only, while the lock shows on
        // boxes 3 to 7 and is hidden on 1 and 2.
        TUI::of_find_by_name_set_visible(box, kBoxEffect, i == box_day);
        TUI::of_find_by_name_set_visible(box, kBoxChecked, i == box_day);
        TUI::of_find_by_name_set_visible(box, kBoxLock, i >= box_day);
    }

    eng::Node* today = TUI::of_find_by_name(layout, kBoxPrefix + std::to_string(box_day));
    if (today == nullptr) return;
    // Raised among its sibling boxes, so that neighbours do not cover today's animation.
    today->set_local_z(kTodayZ);
    play_timeline(today, kBoxTimelinePrefix + std::to_string(box_day) + ".csb", false);
    play_timeline(TUI::of_find_by_name(today, kBoxLight1), kLightTimeline, true);
    play_timeline(TUI::of_find_by_name(today, kBoxLight2), kLightTimeline, true);
    eng::Node* effect = TUI::of_find_by_name(today, kBoxEffect);
    // The delay runs as an action of the dialog. The effect node may be null here, since
    // of_play_effect_open_bomb checks it when the call comes.
    run_action(eng::sequence({eng::delay(kOpenBombDelay), eng::call([this, effect] { of_play_effect_open_bomb(effect); })}));
}

void DialogSevenDay::of_play_effect_open_bomb(eng::Node* node) {
    if (node != nullptr) TUI::of_create_movie_by_csb_once(node, kOpenBombMovie, 0, 0, 1, 1);
}

// ---- the presses ----

void DialogSevenDay::on_getit() {
    if (claimed) return;
    TUI::of_set_buttons_disabled(this);
    of_award_do(false);
}

void DialogSevenDay::on_double() {
    // Without g no video can be started, so the press leaves the buttons as they are.
    if (claimed || g == nullptr) return;
    // Nothing may claim the day while the video runs; the reward comes once, doubled.
    TUI::of_set_buttons_disabled(layout);
    // The video has to be started before the wait: the wait checks the video state at once and
    // would otherwise judge the state left from before.
    g->of_video_play(kVideoPlacement);
    of_wait_video_double();
}

void DialogSevenDay::of_wait_video_double() {
    frontend_dialogs::wait_for_video(
        this,
        [this] {
            // The day is still unclaimed during this delay. The buttons stay disabled through it,
            // and of_award_do checks the flag again when it runs.
            run_action(eng::sequence({eng::delay(kDoubleAwardDelay), eng::call([this] { of_award_do(true); })}));
        },
        [this] {
            // A video without reward uses up nothing: both plain buttons come back, and the double
            // button only if another video can play now.
            if (claimed) return;
            TUI::of_find_by_name_set_enable(layout, kButtonGetOne, true);
            TUI::of_find_by_name_set_enable(layout, kButtonGetTwo, true);
            if (g != nullptr && g->of_video_can_play(kVideoPlacement))
                TUI::of_find_by_name_set_enable(layout, kButtonDouble, true);
        });
}

void DialogSevenDay::of_award_do(bool doubled) {
    if (claimed) return;
    // Set before the award dialog is made, so a second call from either path stops at the check
    // above.
    claimed = true;
    if (layout != nullptr) layout->set_visible(false);
    // DialogAward::make takes no reward argument, so the text must be in g->message before the
    // dialog is made.
    if (g != nullptr) g->message = of_reward_of_box(box_day, doubled);
    DialogAward::make(this, kAwardZ, this);
    // Box and claim day go out in one write, so the stored pair belongs to the same claim.
    TF::write_string(kFileName, TF::create_key(kKeyLastBox, box_day) + TF::create_key(kKeyClaimDay, of_today_number()));
}

// ---- the award's answer and the report ----

void DialogSevenDay::doDialogAction(DialogBase* dialog, DialogAction action) {
    // The sender is closed whatever it reports, but only the first ACTION_AWARD_DONE starts the
    // finish; a repeated one would otherwise report the day twice.
    if (dialog != nullptr) dialog->of_close();
    if (action != ACTION_AWARD_DONE || finishing) return;
    finishing = true;
    run_action(eng::sequence({eng::delay(kFinishDelay), eng::call([this] { of_finish(); })}));
}

void DialogSevenDay::of_finish() {
    scene_dialogs::report(*this, ACTION_SEVENDAY_DONE);
}
