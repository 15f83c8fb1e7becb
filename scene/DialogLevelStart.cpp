/*
 * Prepares the start of a level: it shows the targets, lets the player select boosters, and ends
 * in a single answer, play or closed. Other dialogs open on top of it, and those given it as
 * listener come back through doDialogAction, which refreshes the boosters. The booster records in
 * the shared holdings point at this dialog's nodes from of_init_ui until the destructor clears
 * them. Delayed steps, namely the video poll and the treasure offer, test the flag answered first,
 * because the player may have decided in the meantime.
 */
#include "scene/DialogLevelStart.h"

#include <cstddef>

#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"
#include "scene/DialogBuyLife.h"
#include "scene/DialogBuyMagic.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/EventDialogs.h"
#include "scene/SceneDialogs.h"
#include "scene/TargetPreview.h"

namespace {

constexpr double kVideoPollSeconds = 0.1;
// A video still playing this long after it started counts as watched.
constexpr double kVideoRewardAfter = 30;
constexpr double kPulseSeconds = 0.5;
constexpr std::uint8_t kPulseLow = 100;
constexpr std::uint8_t kPulseHigh = 255;

constexpr const char* kTreasureSound = "quillopaz_sound/sound_dialog_out.mp3";

PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

int treasure_tier() { return g != nullptr && g->treasure_streak != nullptr ? g->treasure_streak->of_get_tier() : 0; }

// The level about to be played has never been won (a level the list does not have counts
// as won: nothing is known of it).
bool level_never_passed() {
    // Levels count from 1 and entries from 0, so level 1 reads entry 0. Levels below 1 must be
    // refused before the cast, as 0 - 1 would turn into a huge unsigned index.
    if (g == nullptr || g->level_list == nullptr || g->level < 1) return false;
    const auto index = static_cast<std::size_t>(g->level - 1);
    if (index >= g->level_list->entries.size()) return false;
    return g->level_list->entries[index].best_score <= 0;
}

}  // namespace

DialogLevelStart* DialogLevelStart::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogLevelStart>(parent, z, listener);
}

DialogLevelStart::DialogLevelStart() = default;

DialogLevelStart::~DialogLevelStart() {
    // The records keep no pointer into a dialog that is gone.
    PlayerItems* holdings = items();
    if (holdings == nullptr) return;
    // Only buttons that still point at this dialog's own nodes are cleared. A record that another
    // dialog has since bound to its nodes keeps its button.
    for (const auto& tool : holdings->magic_tools)
        for (eng::Node* node : booster_nodes_)
            if (node != nullptr && tool->button == node) tool->button = nullptr;
}

MagicTool* DialogLevelStart::booster(const std::string& name) const {
    return items() != nullptr ? items()->of_get_magic(name) : nullptr;
}

bool DialogLevelStart::of_init_ui() {
    test_taps = 0;
    // The message is a shared hand-over slot. It is emptied here and written again by on_magic
    // just before the purchase dialog reads it.
    if (g != nullptr) g->message.clear();
    snowman_panel.reset();
    hint_done = false;
    answered = false;
    video_waiting = false;

    set_name(kDialogName);
    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        // With no buttons to press, the dialog answers by itself as if closed. Init still returns
        // true, since a failure would leave the opener with no dialog and no answer.
        scene_dialogs::give_way(this, [this] { answer(ACTION_START_CLOSED); });
        return true;
    }

    if (eng::Node* important = TUI::of_find_by_name(root_node, kImportantShow)) {
        // Hidden, yet its pulse starts now and runs on: opacity falls to 100 and rises back to 255
        // once a second. of_play_auto_selected_hand then only has to make it visible.
        important->set_visible(false);
        important->run_action(eng::repeat_forever(
            eng::sequence({eng::fade_to(kPulseSeconds, kPulseLow), eng::fade_to(kPulseSeconds, kPulseHigh)})));
    }

    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonPlay, [this] { on_play(); });
    scene_dialogs::hook_button(root_node, kButtonPlayTwo, [this] { on_play(); });
    scene_dialogs::hook_button(root_node, kButtonPlayVideo, [this] { on_play_video(); });
    scene_dialogs::hook_button(root_node, kButtonTestModel, [this] { on_test_model(); });
    scene_dialogs::hook_button(root_node, kButtonTreasure, [this] { of_open_treasure(); });
    const int tier = treasure_tier();
    TUI::of_find_by_name_set_visible(root_node, kButtonTreasure, tier > 0);
    // Tier 3 shows box 3 alone, and tier 0 shows none.
    for (int k = 1; k <= 5; ++k)
        TUI::of_find_by_name_set_visible(root_node, kTreasureBoxPrefix + std::to_string(k), k == tier);

    TUI::of_find_by_name_textbmfont_set_text(root_node, kLabelLevel, std::to_string(g != nullptr ? g->level : 0));

    eng::Node* magic = TUI::of_find_by_name(root_node, kMagicNode);
    for (std::size_t k = 0; k < std::size(kBoosters); ++k) {
        const std::string name = kBoosters[k];
        eng::Node* node = TUI::of_find_by_name(magic, kMagicNodePrefix + name);
        // Remembered for the destructor, which needs these pointers to recognise its own nodes in
        // the records. An entry is null when the layout has no such node.
        booster_nodes_[k] = node;
        if (MagicTool* tool = booster(name)) {
            // The records must be bound before of_refresh_magic and of_suggest_booster run further
            // down, since the hint finds its place through tool->button.
            tool->button = node;
            tool->kind = MagicTool::kKindBeforeLevel;
            tool->of_refresh_selected();
        }
        // The name is captured by value, because the loop's string is gone by the time the button
        // is pressed.
        scene_dialogs::hook_button(node, kMagicTouch, [this, name] { on_magic(name); });
    }
    of_refresh_magic();

    // The panel appears only on levels not yet won, so replaying a won level does not show it.
    if (g != nullptr && g->snowman_event != nullptr && g->snowman_event->is_active() && level_never_passed()) {
        snowman_panel = event_dialogs().make_snowman_panel(this);
        if (snowman_panel != nullptr) snowman_panel->of_set_stage(static_cast<int>(g->snowman_event->progress), false);
    }

    of_show_targets();

    EmbeddedTopBar::make(this, kTopBarZ, this);

    of_suggest_booster();

    const bool video = g != nullptr && g->level >= kVideoFromLevel && g->of_video_can_play(kVideoPlacement);
    // Exactly one of the two rows is visible. Both hold a play button, which is why two buttons
    // lead to on_play.
    TUI::of_find_by_name_set_visible(root_node, kRowTwoButtons, video);
    TUI::of_find_by_name_set_visible(root_node, kRowOneButton, !video);
    if (video) g->of_track_function("n_video_select_show");

    run_action(eng::sequence({eng::delay(kTreasureStartDelay), eng::call([this] { of_show_treasure_start(); })}));
    return true;
}

// ---- the target preview ----

void DialogLevelStart::of_show_targets() {
    if (g == nullptr || g->level_targets == nullptr) {
        target_preview::hide_groups(root_node);
        return;
    }
    target_preview::show(root_node, g->level_targets->of_get_target_list(), g->panda_skeleton.get(),
                         target_preview::IconScale::x_only);
}

// ---- the boosters ----

void DialogLevelStart::on_magic(const std::string& name) {
    MagicTool* tool = booster(name);
    if (tool == nullptr || !tool->allowed_before_level) return;
    // Deselecting needs no stock and costs nothing. Selecting leaves the count as it is and only
    // marks the record.
    if (tool->selected) {
        tool->selected = false;
    } else {
        if (eng::Node* hand = TUI::of_find_by_name(this, kHandName)) hand->remove_from_parent(true);
        // With none in stock, the purchase dialog opens and the booster stays unselected. After
        // buying, the player has to press it again to select it.
        if (tool->count < 1) {
            g->message = name;
            DialogBuyMagic::make(this, kBuyMagicZ, this);
            return;
        }
        tool->selected = true;
    }
    of_refresh_magic();
}

void DialogLevelStart::of_refresh_magic() {
    for (const char* name : kBoosters)
        if (MagicTool* tool = booster(name)) tool->of_refresh_button();
}

void DialogLevelStart::of_suggest_booster() {
    // Passes at 3, 6 and 9 failures, but not at 4 or 5. The lower bound is needed because 0 is
    // also divisible by 3.
    if (g == nullptr || g->fail_count < 3 || g->fail_count % 3 != 0) return;
    const std::string name = kSuggestionOrder[eng::rand() % 3];
    MagicTool* tool = booster(name);
    // The hand needs a booster in stock, whereas the banner below is tried even when the drawn
    // booster has run out.
    if (tool != nullptr && tool->count >= 1) of_play_auto_selected_hand(name);
    // Set only when the hint was due. Otherwise doDialogAction tries again after each answer it
    // receives.
    hint_done = true;
    if (eng::Node* banner = TUI::of_create_message_top(this, kBannerTryBooster)) g->of_set_ui_by_country(banner);
}

void DialogLevelStart::of_play_auto_selected_hand(const std::string& name) {
    MagicTool* tool = booster(name);
    if (tool == nullptr || !tool->allowed_before_level || tool->button == nullptr) return;
    eng::Node* place = TUI::of_find_by_name(tool->button, kHandEffectNode);
    if (place == nullptr) return;
    if (eng::Node* hand = TUI::of_create_movie_by_csb_repeatforever(place, kHandMovie, 0, 0, 1, 1)) {
        // The movie repeats forever, so it needs the timed removal below. The name lets on_magic
        // take it away sooner.
        hand->set_name(kHandName);
        hand->run_action(eng::sequence({eng::delay(kHandSeconds), eng::remove_self()}));
    }
    TUI::of_find_by_name_set_visible(root_node, kImportantShow, true);
}

// ---- play and close ----

void DialogLevelStart::answer(DialogAction action) {
    // The first answer wins. The flag is set before the report, so a listener that calls back into
    // the dialog cannot cause a second one, and the reference keeps the dialog alive while the
    // listener closes it.
    if (answered) return;
    answered = true;
    eng::RefPtr<eng::Node> keep(this);
    scene_dialogs::report(*this, action);
}

void DialogLevelStart::on_play() {
    if (answered) return;
    PlayerItems* holdings = items();
    if (holdings == nullptr) return;
    // Runs before the lives are tested, so the test sees the count it leaves behind.
    holdings->of_refill_lives();
    if (holdings->is_life_unlimited() || holdings->lives > 0) {
        // The panel is dropped before answering, because the listener may close the dialog during
        // the answer. Here it goes without the hiding animation that on_close plays.
        if (snowman_panel != nullptr) {
            if (eng::Node* panel = snowman_panel->root()) panel->stop_all_actions();
            snowman_panel.reset();
        }
        answer(ACTION_PLAY);
        // After the answer only the hub is used, not a member, since the dialog may already have
        // been released by its listener.
        g->play_sound(scene_dialogs::kSoundButtonClicked);
        return;
    }
    // Without a life nothing is answered, so the dialog stays usable and play can be pressed again
    // after a purchase.
    DialogBuyLife::make(this, kBuyLifeZ, nullptr);
}

void DialogLevelStart::on_close() {
    if (answered) return;
    if (snowman_panel != nullptr) {
        if (eng::Node* panel = snowman_panel->root()) panel->stop_all_actions();
        snowman_panel->of_play_hide();
        snowman_panel.reset();
    }
    answer(ACTION_START_CLOSED);
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
}

// ---- the start-gift video ----

void DialogLevelStart::on_play_video() {
    // One video at a time: a second press while it plays would start a second one.
    if (answered || video_waiting || g == nullptr) return;
    if (!g->of_video_can_play(kVideoPlacement)) return;
    g->of_video_play(kVideoPlacement);
    // Must be set before the first check, which clears it at once when the video is not playing.
    // In the opposite order the flag would stay true and block the button.
    video_waiting = true;
    of_wait_video_gift();
}

void DialogLevelStart::of_wait_video_gift() {
    PlayerItems* holdings = items();
    // Once the dialog has answered, a late video brings no gift to a level already under way.
    if (answered || holdings == nullptr) {
        video_waiting = false;
        return;
    }
    // The limit must be exceeded, not just reached: a video started at second 1000 is still
    // playing at 1030 and counts as watched at 1031.
    if (holdings->video_state == PlayerItems::kVideoPlaying &&
        static_cast<double>(eng::clock().wall_seconds()) - holdings->video_start_time > kVideoRewardAfter)
        holdings->video_state = PlayerItems::kVideoRewarded;

    if (holdings->video_state == PlayerItems::kVideoRewarded) {
        video_waiting = false;
        // Stored before on_play, because that call may answer and let the level begin. If no life
        // is left, on_play opens the life purchase instead and the gift stays set in the hub.
        g->start_gift = kStartGift;
        on_play();
    } else if (holdings->video_state == PlayerItems::kVideoPlaying) {
        run_action(eng::sequence({eng::delay(kVideoPollSeconds), eng::call([this] { of_wait_video_gift(); })}));
    } else {
        video_waiting = false;  // ended without reward: nothing
    }
}

void DialogLevelStart::on_test_model() {
    ++test_taps;
    // Acts only on the tap that brings the count to exactly kTestTaps; later taps have no further
    // effect.
    if (test_taps == kTestTaps && g != nullptr) g->test_mode = 1;
}

// ---- the treasure streak ----

void DialogLevelStart::of_show_treasure_start() {
    // Called after a delay, so the player may already have pressed play or close; the offer must
    // not open over a dialog that has answered.
    if (answered || g == nullptr || g->treasure_streak == nullptr) return;
    if (g->level_model_id != "001" || !g->treasure_streak->of_need_start(static_cast<int>(g->level))) return;
    eng::Node* offer = TUI::of_create_dialog(this, kTreasureStartLayout, kTreasureStartZ, g->ui_scale,
                                             kTreasureStartEndFrame);
    if (offer == nullptr) return;
    g->of_set_ui_by_country(offer);
    // on_start_treasure finds the offer again by this name in order to remove it.
    offer->set_name(kTreasureStartName);
    scene_dialogs::hook_button(offer, kButtonStartTreasure, [this] { on_start_treasure(); });
    g->of_track_function("n_treasure_start");
    g->play_sound(kTreasureSound);
}

void DialogLevelStart::on_start_treasure() {
    if (g == nullptr || g->treasure_streak == nullptr) return;
    eng::RefPtr<eng::Node> keep(this);
    if (eng::Node* offer = TUI::of_find_by_name(this, kTreasureStartName)) offer->remove_from_parent(true);
    // The streak has to begin first, because of_open_treasure returns without opening anything
    // while it is not active.
    g->treasure_streak->of_begin_streak();
    of_open_treasure();
}

void DialogLevelStart::of_open_treasure() {
    if (g == nullptr || g->treasure_streak == nullptr || !g->treasure_streak->is_active()) return;
    event_dialogs().open_treasure_show(this, kTreasureShowZ, nullptr);
}

// ---- answers of the booster purchase and the coin bar ----

void DialogLevelStart::doDialogAction(DialogBase* dialog, DialogAction /*action*/) {
    // The action code is ignored: any answer closes the dialog handed in and refreshes the
    // boosters. A purchase passes null, so the shop stays open while the new count appears behind
    // it.
    if (dialog != nullptr) dialog->of_close();
    of_refresh_magic();
    if (!hint_done) of_suggest_booster();
}
