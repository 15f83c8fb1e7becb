// PanelDown: the charge bar.
#include <algorithm>

#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/PanelDown.h"

namespace {

PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

// Must match the numbered cases of charge_tool_frame: a tool added only there would be turned into
// the wheel by of_init_charge_bar before its frame is looked up.
bool is_charge_tool(int tool) { return tool == 1 || tool == 2 || tool == 4 || tool == 5 || tool == 6; }

}  // namespace

// Tool 4 with colour 2 gives "bomb2.png"; tool 5 ignores the colour.
std::string PanelDown::charge_tool_frame(int tool, int colour) {
    const std::string c = std::to_string(colour);
    switch (tool) {
        case 1: return "row" + c + ".png";
        case 2: return "col" + c + ".png";
        case 4: return "bomb" + c + ".png";
        case 5: return "same.png";
        case 6: return "fish" + c + ".png";
        default: return "wheel.png";
    }
}

// Needs panel to be set already. A part whose layout node is missing is skipped, and charge_timer
// then stays null, which the refresh allows for.
void PanelDown::of_init_charge_bar() {
    PlayerItems* holdings = items();
    eng::Node* charge = TUI::of_find_by_name(panel, kChargeNode);
    fire_marker = TUI::of_find_by_name(charge, kFireNode);
    eng::Node* tool_node = TUI::of_find_by_name(charge, kChargeToolNode);
    eng::Node* bar_node = TUI::of_find_by_name(charge, kChargeBarNode);
    eng::Node* effect_node = TUI::of_find_by_name(charge, kChargeEffectNode);
    // A level without a charge bar still builds it, unseen.
    if (charge != nullptr && holdings != nullptr && !holdings->charge_enabled) charge->set_visible(false);

    if (charge != nullptr) {
        if (eng::ui::Timeline* frame = eng::ui::LayoutReader::create_timeline(kChargeFrameLayout)) {
            charge->run_action(frame);
            frame->play_from(0, true);
        }
    }

    if (holdings != nullptr) {
        // The replacement is written back to the holdings, so later readers of charge_tool see it
        // too: a 3 becomes 7, whose frame is "wheel.png".
        if (!is_charge_tool(holdings->charge_tool)) holdings->charge_tool = kChargeToolWheel;
        const std::string frame = charge_tool_frame(holdings->charge_tool, holdings->charge_color);
        if (tool_node != nullptr) {
            if (eng::Sprite* icon = eng::Sprite::make_with_frame_name(frame)) {
                icon->set_position(0, 0);
                icon->set_name(kChargeToolIcon);
                icon->set_visible(false);  // the board shows it
                tool_node->add_child(icon, 1);
            }
        }
    }

    if (bar_node != nullptr) {
        // The layout's picture of the fill becomes the timer's sprite.
        eng::RefPtr<eng::Sprite> demo(eng::as<eng::Sprite>(TUI::of_find_by_name(bar_node, kChargeBarDemo)));
        // The RefPtr keeps the sprite alive at this point: leaving the parent drops the parent's
        // reference, which may be the last one before the timer takes the sprite.
        if (demo) demo->remove_from_parent();
        charge_timer = eng::ProgressTimer::make(demo.get());
        charge_timer->set_type(eng::ProgressTimer::Type::radial);
        charge_timer->set_position(0, 0);
        charge_timer->set_midpoint({0.5f, 0.5f});
        // Starting from 0 lets the first refresh ease the fill up to the current charge.
        charge_timer->set_percentage(0);
        bar_node->add_child(charge_timer, 1);
    }

    if (effect_node != nullptr) {
        TUI::of_create_movie_by_csb_repeatforever(effect_node, kIdleEffect, 0, 0, 1, kIdleEffectScale);
        if (eng::Node* full =
                TUI::of_create_movie_by_csb_repeatforever(effect_node, kFullEffect, 0, 0, 1, kFullEffectScale)) {
            // of_refresh_charge_bar finds the effect by this name under panel, so the name has to
            // be set before the refresh below.
            full->set_name(kFullEffectName);
            full->set_visible(false);
        }
    }

    of_refresh_charge_bar();
}

void PanelDown::of_refresh_charge_bar() {
    PlayerItems* holdings = items();
    // A need of 0 would also divide by zero in the next step.
    if (holdings == nullptr || holdings->charge_need <= 0) return;
    // The cast comes first, so the product and quotient are not cut to integers: 3 of 8 gives
    // 37.5, and 12 of 8 gives 150, capped to 100.
    const double percent =
        std::clamp(static_cast<double>(holdings->charge_count) * 100.0 / holdings->charge_need, 0.0, 100.0);

    if (charge_timer != nullptr) {
        // Stops a fill still under way, so the newest charge value decides where the bar ends.
        charge_timer->stop_all_actions_by_tag(kChargeBarTag);
        eng::Action* fill = eng::progress_to(kChargeBarSeconds, static_cast<float>(percent));
        fill->set_tag(kChargeBarTag);
        charge_timer->run_action(fill);
    }
    if (fire_marker != nullptr) {
        // One turn at a time, so a quick second refresh does not fight the first.
        fire_marker->stop_all_actions_by_tag(kFireTurnTag);
        // Degrees for the same fraction as the fill: 37.5 % turns the marker to 135.
        eng::Action* turn = eng::rotate_to(kChargeBarSeconds, static_cast<float>(percent * 360 / 100));
        turn->set_tag(kFireTurnTag);
        fire_marker->run_action(turn);
        // Takes effect at once, so at 0 % the marker vanishes without showing its turn back.
        fire_marker->set_visible(percent > 0);
    }
    // Compares the raw counts rather than the rounded percentage: with a need of 8, a count of 7
    // hides the effect and 8 or more shows it, without waiting for the fill to arrive.
    TUI::of_find_by_name_set_visible(panel, kFullEffectName, holdings->charge_count >= holdings->charge_need);
}
