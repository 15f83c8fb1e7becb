/*
 * Builds the map's top bar from a layout and keeps it current by polling: a repeating action on
 * the bar reads the state held under the global g and writes it into nodes found by name. Set-up
 * loads the achievements, builds the layout and records the button places before the polling
 * starts, because a refresh reads all three. A filled award box opens through a delayed swap that
 * the refresh queues or cancels, and both the swap and the tap work out the progress afresh before
 * they act. Answers of dialogs opened with the bar as listener return through doDialogAction,
 * which informs the host's listener and refreshes.
 */
#include "frontend/PanelTopBar.h"

#include <algorithm>
#include <cstdio>

#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "events/TreasureStreak.h"
#include "frontend/DialogPhotoAlbum.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogTiger.h"
#include "frontend/DialogTreasureShow.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/DialogAward.h"
#include "scene/DialogBuyLife.h"
#include "scene/SceneDialogs.h"

namespace {

// Null while the hub or its items do not exist; a non-null result also proves that g is set, which
// of_refresh relies on when it reads g->language.
PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

void set_text(eng::Node* root, const char* name, const std::string& text) {
    TUI::of_find_by_name_textbmfont_set_text(root, name, text);
}

}  // namespace

// ---- creation ----

PanelTopBar* PanelTopBar::make(eng::Layer* parent, int z, DialogListener* listener) {
    PanelTopBar* bar = eng::make_ref<PanelTopBar>();
    if (bar == nullptr) return nullptr;
    // The listener and the host are stored only after init has run, so set-up code must not count
    // on either.
    bar->host_listener = listener;
    bar->host = parent;
    if (parent != nullptr) parent->add_child(bar, z);
    return bar;
}

bool PanelTopBar::init() {
    if (g != nullptr && g->achievements) {
        // Without a level list this falls back to 0, so the achievements load with 1. The load
        // precedes of_init_ui because the first refresh there already asks for the current star
        // step.
        const std::int64_t last = g->level_list ? g->level_list->of_get_last_unlocked() : 0;
        g->achievements->of_load_all(last + 1);
    }
    of_init_ui();
    return true;
}

bool PanelTopBar::of_init_ui() {
    root = eng::ui::LayoutReader::create_node(kLayout);
    if (root != nullptr) {
        if (g != nullptr) g->of_set_ui_by_country(root);
        // A width scale of zero or less is replaced by 1, since a zero scale would shrink the
        // layout to nothing. The scale must be set before to_node_space below, which converts
        // through it: with root at the origin, a usable height of 1200 and a scale of 1.5 give y =
        // 800.
        root->set_scale(g != nullptr && g->scale_w > 0 ? g->scale_w : 1);
        add_child(root);
    }
    if (eng::Node* up = TUI::of_find_by_name(root, kNodePosUp); up != nullptr && g != nullptr) {
        // The upper part hangs from the top of the usable screen.
        const eng::Vec2 top = root->to_node_space({0, g->usable_height});
        up->set_position(up->x(), top.y);
    }

    scene_dialogs::hook_button(root, kButtonAddLife, [this] { on_add_life(); });
    scene_dialogs::hook_button(root, kButtonSpin, [this] { on_spin(); });
    scene_dialogs::hook_button(root, kButtonCompetition, [this] { on_competition(); });
    scene_dialogs::hook_button(root, kButtonTreasure, [this] { on_treasure(); });
    scene_dialogs::hook_button(root, kButtonOpenBox, [this] { on_open_box(); });
    scene_dialogs::hook_button(root, kButtonPhotoes, [this] { on_photoes(); });

    // The two places the race and treasure buttons share, as the layout gives them; the
    // packing moves the buttons, so their places are taken once, before it runs.
    const char* packed[2] = {kButtonCompetition, kButtonTreasure};
    // Index 0 is the race button and 1 the treasure button, the same order as the packing loop at
    // the end of of_refresh; change both together.
    for (int i = 0; i < 2; ++i)
        if (eng::Node* button = TUI::of_find_by_name(root, packed[i])) button_places[i] = button->position();

    of_refresh();
    of_refresh_award_box();
    if (eng::Node* box = TUI::of_find_by_name(root, kAwardBox)) {
        if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kAwardBoxTimeline)) {
            box->run_action(timeline);
            timeline->play(0, timeline->length(), true);
        }
    }
    of_timing();
    return true;
}

void PanelTopBar::of_hide_other() { TUI::of_find_by_name_set_visible(root, kNodeOther, false); }

// ---- the refresh ----

void PanelTopBar::of_timing() {
    // Each run queues only the next one, so a single call keeps one chain going. A second call
    // from elsewhere would add a parallel chain, as nothing here stops the earlier action.
    eng::Action* again = eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_timing(); })});
    again->set_tag(kRefreshTag);
    run_action(again);
    of_refresh();
}

std::string PanelTopBar::of_race_time_text(std::int64_t seconds) {
    // Negative time, after the end, counts as 0 and gives "0:00" instead of minus signs. 3599
    // gives "59:59", 3600 gives "1:00:00" and 3725 gives "1:02:05"; the leading number is not
    // padded.
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    char text[48];
    if (s > 3599)
        std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    else
        std::snprintf(text, sizeof text, "%01lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    return text;
}

void PanelTopBar::of_refresh() {
    PlayerItems* wallet = items();
    if (wallet != nullptr) set_text(root, kLabelCoins, std::to_string(wallet->coins));
    of_refresh_award_box();
    if (wallet != nullptr) {
        // Lives earned by elapsed time are credited before the count and the times are read, so
        // the labels below agree with each other.
        wallet->of_refill_lives();
        set_text(root, kLabelLives, wallet->is_life_unlimited() ? kUnlimitedLives : std::to_string(wallet->lives));
        set_text(root, kLabelLifeTime, wallet->of_get_life_second_string(g->language));
        set_text(root, kLabelSpinTime, wallet->of_get_spin_time_string());
    }

    eng::Node* race_button = TUI::of_find_by_name(root, kButtonCompetition);
    // Hidden first and shown again only for an active race, so a missing or ended race needs no
    // branch of its own. The packing below reads this visibility.
    TUI::of_node_set_visible(race_button, false);
    const RankingRace* race = g != nullptr ? g->ranking_race.get() : nullptr;
    if (race_button != nullptr && race != nullptr) {
        if (race->active == 1) {
            race_button->set_visible(true);
            const std::int64_t secs = race->end_time - eng::clock().wall_seconds();
            set_text(race_button, kLabelCompetitionTime, of_race_time_text(secs));
            // With whole seconds, secs > 0 and secs < 1 are exact opposites: either the time or
            // the collect mark shows, never both.
            TUI::of_find_by_name_set_visible(race_button, kLabelCompetitionTime, secs > 0);
            // The race is over and its reward waits.
            TUI::of_find_by_name_set_visible(race_button, kCompetitionCollect, secs < 1);
        }
        set_text(race_button, kLabelCompetitionScore, std::to_string(race->score));
    }

    eng::Node* treasure_button = TUI::of_find_by_name(root, kButtonTreasure);
    TUI::of_node_set_visible(treasure_button, false);
    const TreasureStreak* streak = g != nullptr ? g->treasure_streak.get() : nullptr;
    if (treasure_button != nullptr && streak != nullptr && streak->is_active()) {
        treasure_button->set_visible(true);
        set_text(treasure_button, kLabelTreasureTime, streak->of_get_time_left());
    }

    // The shown ones of the two take the places in order.
    int place = 0;
    // The place advances only for a shown button: with both shown they take places 0 and 1, with
    // the race hidden the treasure button takes place 0.
    for (eng::Node* button : {race_button, treasure_button})
        if (button != nullptr && button->visible()) button->set_position(button_places[place++]);
}

PanelTopBar::AwardProgress PanelTopBar::of_award_progress(std::int64_t first_passes, std::int64_t start,
                                                          std::int64_t target) {
    // Both ends of the step count. For start 10 and target 14, 9 passes give 0 of 5, 10 give 1 of
    // 5 and 14 give 5 of 5, which is reached; 15 give 6 of 5. The needed count is at least 1 even
    // when target lies below start, so the percentage never divides by zero.
    AwardProgress p;
    p.current = first_passes < start ? 0 : first_passes - start + 1;
    p.needed = std::max<std::int64_t>(target - start, 0) + 1;
    return p;
}

bool PanelTopBar::current_award(std::int64_t& index, AwardProgress& progress) const {
    if (g == nullptr || !g->achievements) return false;
    const Achievement* step = g->achievements->of_get_current(Achievements::kListStar);
    if (step == nullptr) return false;
    index = step->index;
    progress = of_award_progress(Achievements::of_load_key(Achievements::kKeyFirstPasses), step->start, step->target);
    // For a claimed step the result is false although index and progress have been filled in;
    // without a step they stay untouched. Callers must go by the return value.
    return !step->claimed;
}

void PanelTopBar::of_refresh_award_box() {
    eng::Node* box = TUI::of_find_by_name(root, kAwardBox);
    if (box == nullptr || g == nullptr || !g->achievements) return;
    const Achievement* step = g->achievements->of_get_current(Achievements::kListStar);
    if (step == nullptr) return;
    if (step->claimed) {
        // Every step is taken.
        box->set_visible(false);
        stop_action_by_tag(kBoxSwapTag);
        box_swap_queued = false;
        return;
    }
    const AwardProgress p =
        of_award_progress(Achievements::of_load_key(Achievements::kKeyFirstPasses), step->start, step->target);
    if (auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(box, kAwardProgress)))
        bar->set_percent(static_cast<float>(p.current) * 100.0f / static_cast<float>(p.needed));
    set_text(box, kAwardCurrent, std::to_string(p.current));
    set_text(box, kAwardNeeded, std::to_string(p.needed));

    eng::Node* open_button = TUI::of_find_by_name(box, kButtonOpenBox);
    eng::Node* closed = TUI::of_find_by_name(box, kAwardClosed);
    // Applies only while the open button is still hidden. The early return leaves the closed box
    // on screen during the delay; falling through would switch the two at once. Without an open
    // button there is no delay.
    if (p.reached() && open_button != nullptr && !open_button->visible()) {
        // The box fills, then opens a second later; later refreshes wait for that one swap.
        if (!box_swap_queued) {
            // Refreshes come every 0.2 s and the swap takes 1 s, so without this flag about five
            // swaps would pile up.
            box_swap_queued = true;
            eng::Action* swap = eng::sequence({eng::delay(kBoxSwapSeconds), eng::call([this] { of_swap_box(); })});
            swap->set_tag(kBoxSwapTag);
            run_action(swap);
        }
        return;
    }
    if (!p.reached()) {
        stop_action_by_tag(kBoxSwapTag);
        box_swap_queued = false;
    }
    TUI::of_node_set_visible(closed, !p.reached());
    TUI::of_node_set_visible(open_button, p.reached());
}

void PanelTopBar::of_swap_box() {
    // Cleared before the check below, so that if the step is no longer reached now, a later
    // refresh can queue a new swap.
    box_swap_queued = false;
    std::int64_t index = 0;
    AwardProgress p;
    // The step may have been claimed or changed meanwhile: only a step still waiting opens.
    if (!current_award(index, p) || !p.reached()) return;
    eng::Node* box = TUI::of_find_by_name(root, kAwardBox);
    TUI::of_find_by_name_set_visible(box, kAwardClosed, false);
    TUI::of_find_by_name_set_visible(box, kButtonOpenBox, true);
}

// ---- buttons ----

void PanelTopBar::on_add_life() {
    if (host == nullptr) return;
    DialogBuyLife::make(host, kDialogZ, nullptr);
}

void PanelTopBar::on_spin() {
    DialogTiger::make(this, kDialogZ, this);
    if (g == nullptr) return;
    g->play_sound(kSoundButton);
    g->of_adjust_event_time(kEventOpenSpin);
}

void PanelTopBar::on_competition() {
    if (g != nullptr) g->message = DialogRankResult::kFromTopBar;
    DialogRankResult::make(this, kDialogZ, this);
}

void PanelTopBar::on_treasure() {
    // The streak is checked again because it can end between two refreshes while its button is
    // still on screen.
    if (g == nullptr || !g->treasure_streak || !g->treasure_streak->is_active()) return;
    DialogTreasureShow::make(this, kDialogZ, nullptr);
}

void PanelTopBar::on_open_box() {
    if (g == nullptr) return;
    // Recorded for every tap, including those that pay nothing.
    g->of_adjust_event_time(kEventOpenBox);
    std::int64_t index = 0;
    AwardProgress p;
    // Only a step that is reached and not yet paid opens: a second tap, or a tap on a button
    // left showing for a step that has moved on, pays nothing.
    if (!current_award(index, p) || !p.reached()) return;
    const Achievement* step = g->achievements->of_get_step(Achievements::kListStar, index);
    // The reward text is copied before the claim, so the message below does not depend on what the
    // claim does to the step.
    const std::string reward = step != nullptr ? step->reward : std::string();
    stop_action_by_tag(kBoxSwapTag);
    box_swap_queued = false;
    // Claiming comes before the refresh and the dialog: the box then shows the state after the
    // claim, and a further tap meets a claimed step or the next one.
    g->of_claim_achievement(Achievements::kListStar, index);
    of_refresh_award_box();
    g->message = kAwardPrefix + reward;
    DialogAward::make(this, kDialogZ, this);
}

void PanelTopBar::on_photoes() {
    if (g != nullptr) g->message = DialogPhotoAlbum::kShowAll;
    DialogPhotoAlbum::make(this, kDialogZ, nullptr);
    if (g != nullptr) g->of_track_function(kTrackPhotoOpen);
}

void PanelTopBar::doDialogAction(DialogBase* dialog, DialogAction action) {
    // The host's answer may take the host, and the bar with it, down.
    eng::RefPtr<eng::Node> keep(this);
    if (dialog != nullptr) dialog->of_close();
    // The listener gets null because the sender has already been closed here, and one fixed code
    // whatever the dialog answered. The refresh after it still touches members, which is why keep
    // must last to the end of the method.
    if (host_listener != nullptr) host_listener->doDialogAction(nullptr, ACTION_AWARD_DONE);
    of_refresh();
}
