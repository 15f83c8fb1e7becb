/*
 * Runs a prize wheel whose result is settled before it moves: the turn is computed from the drawn
 * row, so the animation only shows the choice. of_refresh_buttons sets the offer and its price,
 * and a press then leads through on_spin or on_spin_coin to of_do_spin. The last action of that
 * turn calls of_spin_done, which hands out the award, refreshes the offer and reports. The flags
 * spinning and waiting_video keep a second spin or video from starting in between.
 */
#include "frontend/DialogTiger.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerItems.h"
#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/FrontendDialogs.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "scene/DialogAward.h"
#include "scene/SceneDialogs.h"

namespace {

struct Sector {
    const char* award;
    std::int64_t weight;
};

// The wheel in sector order; the weights add up to 600.
constexpr Sector kSectors[] = {
    {"coin_big,800", 20},     {"hammer,1", 50},         {"coin_normal,200", 100}, {"beforesame,1", 100},
    {"coin_little,100", 30},  {"beforebombbomb,1", 100}, {"beforelineline,1", 100}, {"life_unlimited,1", 100},
};

// Null without a game or without player items, so callers test it before use.
PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

}  // namespace

DialogTiger* DialogTiger::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogTiger>(parent, z, listener);
}

DialogTiger::~DialogTiger() = default;

bool DialogTiger::of_init_ui() {
    spin_price = kSpinPrice;
    of_init_table();

    layout = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    if (g != nullptr) g->of_set_ui_by_country(layout);
    if (layout != nullptr) layout->set_name(kRootName);
    wheel = TUI::of_find_by_name(layout, kWheel);

    scene_dialogs::hook_button(layout, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(layout, kButtonFree, [this] { on_spin(); });
    scene_dialogs::hook_button(layout, kButtonCoin, [this] { on_spin_coin(); });
    of_refresh_buttons();
    return true;
}

// ---- the table and the draw ----

void DialogTiger::of_init_table() {
    result = 0;
    rows.clear();
    for (const Sector& s : kSectors) rows.push_back({s.award, s.weight, 0, 0});
    // Eight rows give 45 degrees each, with row 0 centred on 0. of_spin_angle has that 45 written
    // in, so a change in the number of sectors needs a change there too.
    const float width = 360.0f / static_cast<float>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].start_angle = width * static_cast<float>(i) - width / 2;
        rows[i].end_angle = width * static_cast<float>(i) + width / 2;
    }
    of_pick_result();
}

std::int64_t DialogTiger::of_row_of_draw(std::int64_t draw) const {
    std::int64_t total = 0;
    // Negative weights count as 0 here and in the walk below. Both must treat them alike, or the
    // slot could run past the last row.
    for (const TigerOne& row : rows) total = sat::add(total, std::max<std::int64_t>(row.weight, 0));
    if (total <= 0) return 0;
    // A draw of 650 with a total of 600 gives slot 50. Row 0 takes 20 and leaves 30, which is
    // below row 1's weight of 50, so row 1 is chosen.
    std::int64_t slot = draw % total;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t w = std::max<std::int64_t>(rows[i].weight, 0);
        if (slot < w) return static_cast<std::int64_t>(i);
        slot -= w;
    }
    return 0;
}

void DialogTiger::of_pick_result() {
    // One draw even with an empty pool, so the order of draws does not depend on the table.
    result = of_row_of_draw(eng::rand());
}

float DialogTiger::of_spin_angle(float rotation, std::int64_t sector) {
    // From rotation 90 to sector 3 the turn is 4320 + 360 - 90 - 135 = 4455. The wheel ends at
    // 4545, which is 225 modulo 360, or 360 less three sectors of 45.
    const float b = std::trunc(std::fmod(rotation, 360.0f));
    return kFullTurns + 360 - b - 45.0f * static_cast<float>(sector);
}

// ---- the offer ----

void DialogTiger::of_refresh_buttons() {
    if (items() != nullptr && items()->is_spin_free()) {
        // A price of 0 also marks the offer as free; the no-reward callback in of_wait_video_spin
        // tests it.
        spin_price = 0;
        TUI::of_find_by_name_set_visible(layout, kButtonFree, true);
        // Not while its video plays: a second press would start a second video.
        TUI::of_find_by_name_set_enable(layout, kButtonFree, !waiting_video && !spinning);
        TUI::of_find_by_name_set_visible(layout, kButtonCoin, false);
        if (g != nullptr) g->of_track_function(kTrackFreeShown);
    } else {
        spin_price = kSpinPrice;
        TUI::of_find_by_name_set_visible(layout, kButtonFree, false);
        TUI::of_find_by_name_set_enable(layout, kButtonFree, false);
        TUI::of_find_by_name_set_visible(layout, kButtonCoin, true);
    }
}

// ---- the presses ----

void DialogTiger::on_spin() {
    if (spinning || waiting_video) return;
    if (g != nullptr && g->of_video_can_play(kVideoPlacement)) {
        // Set before the wait begins, because the wait can answer at once and its callbacks clear
        // the flag.
        waiting_video = true;
        TUI::of_find_by_name_set_enable(layout, kButtonFree, false);
        g->of_video_play(kVideoPlacement);
        of_wait_video_spin();
    } else {
        of_free_spin();
    }
}

void DialogTiger::of_wait_video_spin() {
    frontend_dialogs::wait_for_video(
        this,
        [this] {
            waiting_video = false;
            of_free_spin();
        },
        [this] {
            // No reward: no spin, and the free spin stays offered.
            waiting_video = false;
            // The button comes back only if the offer is still the free one and no wheel is
            // turning.
            if (!spinning && spin_price == 0) TUI::of_find_by_name_set_enable(layout, kButtonFree, true);
        });
}

void DialogTiger::of_free_spin() {
    // The spin comes first so that spinning is set when of_refresh_buttons runs; the spin time is
    // set before that refresh because it asks is_spin_free() again.
    of_do_spin();
    if (items() != nullptr) items()->of_set_spin_time(true);
    of_add_times_state(true);
    of_refresh_buttons();
}

void DialogTiger::on_spin_coin() {
    // The hint goes away on any press, even one refused below.
    TUI::of_find_by_name_set_visible(layout, kAimHint, false);
    PlayerItems* holdings = items();
    // Exactly 300 coins are enough for the paid spin and leave 0.
    if (spinning || holdings == nullptr || holdings->coins < spin_price) return;
    holdings->coins -= spin_price;
    holdings->of_save();
    of_pick_result();
    of_do_spin();
    of_add_times_state(false);
}

void DialogTiger::on_close() {
    // Keeps the dialog alive if the listener releases it, since of_close still needs it.
    eng::RefPtr<eng::Node> keep(this);
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_SPIN_DONE);
    of_close();
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
}

// ---- the spin ----

void DialogTiger::of_do_spin() {
    spinning = true;
    TUI::of_set_buttons_disabled(this);
    // One action serves both branches below; just one of them runs it, so of_spin_done is called
    // once for each spin.
    eng::FiniteTimeAction* done = eng::call([this] { of_spin_done(); });
    if (wheel != nullptr) {
        const float b = std::trunc(std::fmod(wheel->rotation(), 360.0f));
        // Brings the wheel back to whole degrees within one turn, so 725.6 becomes 5. The angle is
        // computed from this same value, which makes the stop exact and keeps the rotation from
        // growing with each spin.
        wheel->set_rotation(b);
        wheel->run_action(eng::sequence(
            {eng::ease(eng::EaseKind::sine_out, eng::rotate_by(kSpinSeconds, of_spin_angle(b, result))),
             done}));
    } else {
        // Without a wheel the spin still ends, so the buttons come back.
        run_action(eng::sequence({eng::delay(kSpinSeconds), done}));
    }
    if (g != nullptr) g->play_sound(kSoundSpin);
}

void DialogTiger::of_spin_done() {
    eng::RefPtr<eng::Node> keep(this);
    // Without a game or a valid row there is no award, but the buttons still come back and the
    // spin is still reported.
    if (result >= 0 && result < static_cast<std::int64_t>(rows.size()) && g != nullptr) {
        g->message = rows[static_cast<std::size_t>(result)].award;
        DialogAward::make(this, kAwardZ, nullptr);  // it closes itself
    }
    // The flag is cleared and all buttons are enabled before the refresh, which then has the last
    // word on the free and the paid button.
    spinning = false;
    TUI::of_set_buttons_enabled(this);
    of_refresh_buttons();
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_SPIN_DONE);
}

void DialogTiger::of_add_times_state(bool reset) {
    const std::int64_t n = TF::leading_long(TF::read_string(kPaidSpinsFile));
    // The saturating add holds the counter at its maximum instead of overflowing.
    TF::write_string(kPaidSpinsFile, TF::tostring(reset ? std::int64_t{0} : sat::add(n, std::int64_t{1})));
}
