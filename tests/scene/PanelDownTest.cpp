// The lower panel in its level scene: the charge bar, the booster buttons' gating and
// selection, the purchase of a booster the player has none of, and the video gift box over
// its 0.1 s polls.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <set>
#include <string>

#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/DialogAward.h"
#include "scene/DialogBuyMagic.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

constexpr int kChargeLevel = 24;   // a charge bar of 40 for a bomb of colour 2
constexpr int kBoosterLevel = 37;  // all three in-level boosters, no charge bar

class PanelDownTest : public LayerGameTest {
protected:
    // The search starts at the lower panel's own node, so a node of the same name elsewhere in the
    // scene cannot be picked up.
    static eng::Node* find(LayerGame* layer, const std::string& name) {
        return TUI::of_find_by_name(layer->panel_down->panel, name);
    }
    static eng::Node* booster_node(LayerGame* layer, const std::string& name) {
        return find(layer, "node_magic_" + name);
    }
    // The touch node has the same name under the different boosters, so it is looked up below the
    // booster's own node and not from the panel.
    void tap_booster(LayerGame* layer, const std::string& name) {
        eng::ui::tap(TUI::of_find_by_name(booster_node(layer, name), PanelDown::kBoosterTouch));
    }
    MagicTool* tool(const std::string& name) { return items().of_get_magic(name); }
    // Reads the boosters' flags, not the look of their buttons; the gating test compares the two
    // separately. An empty set means that nothing is selected.
    std::set<std::string> selected() {
        std::set<std::string> out;
        for (const char* name : PanelDown::kBoosterNames)
            if (tool(name)->selected) out.insert(name);
        return out;
    }
    // Looks through the layer's direct children, where the purchase dialog is added, and returns
    // null when none is open. Tests use that null as the sign that no purchase was offered.
    static DialogBuyMagic* buy_dialog(LayerGame* layer) {
        for (eng::Node* child : layer->children())
            if (auto* d = dynamic_cast<DialogBuyMagic*>(child)) return d;
        return nullptr;
    }
    static DialogAward* award_dialog(LayerGame* layer) {
        for (eng::Node* child : layer->children())
            if (auto* d = dynamic_cast<DialogAward*>(child)) return d;
        return nullptr;
    }
    static eng::ui::Button* video_button(LayerGame* layer) {
        return eng::as<eng::ui::Button>(find(layer, PanelDown::kVideoBoxButton));
    }
    // What the board does when its gift box reaches the button.
    static void gift_box_arrives(LayerGame* layer) {
        // The three settings belong together: an enabled button takes the tap, the ready flag is
        // what the tap later clears, and the visible parent shows the gift box. Without the first,
        // a tap starts no video.
        video_button(layer)->set_enabled(true);
        layer->panel_game->video_box_ready = true;
        find(layer, PanelDown::kVideoBoxSpineParent)->set_visible(true);
    }
};

// ---- the charge bar ----

TEST_F(PanelDownTest, TheChargeBarIsBuiltWithItsHiddenIconFillAndEffects) {
    LayerGame* layer = play_level(kChargeLevel);
    PanelDown* down = layer->panel_down.get();
    eng::Node* charge = find(layer, PanelDown::kChargeNode);
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(charge->visible());
    // The frame animation loops on the bar's node.
    eng::ui::Timeline* frame = timeline_of(charge);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->looping());

    // The icon of what a full bar gives: the level's bomb of colour 2, hidden until the board
    // shows it.
    auto* icon = eng::as<eng::Sprite>(TUI::of_find_by_name(charge, PanelDown::kChargeToolIcon));
    // The lines below read through the icon, so a failed lookup or a node of another type has to
    // stop the test here.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), find(layer, PanelDown::kChargeToolNode));
    EXPECT_EQ(icon->frame_name(), "bomb2.png");
    EXPECT_FALSE(icon->visible());

    // The layout's demo picture moved into the fill.
    ASSERT_NE(down->charge_timer, nullptr);
    EXPECT_EQ(down->charge_timer->parent(), find(layer, PanelDown::kChargeBarNode));
    EXPECT_EQ(down->charge_timer->local_z(), 1);
    ASSERT_NE(down->charge_timer->sprite(), nullptr);
    EXPECT_EQ(down->charge_timer->sprite()->name(), PanelDown::kChargeBarDemo);
    // The fill now holds the demo picture as its sprite, so a search through the bar's nodes must
    // not find it. A count of 1 would mean that it still lies in the layout beside the fill.
    EXPECT_EQ(count_named(charge, PanelDown::kChargeBarDemo), 0);
    EXPECT_EQ(down->charge_timer->type(), eng::ProgressTimer::Type::radial);
    EXPECT_FLOAT_EQ(down->charge_timer->percentage(), 0);
    EXPECT_EQ(down->fire_marker, find(layer, PanelDown::kFireNode));
    // The marker belongs to a charge above zero, and a new level starts with an empty bar.
    EXPECT_FALSE(down->fire_marker->visible());

    eng::Node* full = find(layer, PanelDown::kFullEffectName);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->visible());
    EXPECT_FLOAT_EQ(full->scale_x(), PanelDown::kFullEffectScale);
    EXPECT_EQ(find(layer, PanelDown::kChargeEffectNode)->children().size(), 2u);  // idle and full

    // A level without a charge bar builds it unseen.
    LayerGame* plain = play_level(1);
    eng::Node* hidden = find(plain, PanelDown::kChargeNode);
    EXPECT_FALSE(hidden->visible());
    EXPECT_NE(TUI::of_find_by_name(hidden, PanelDown::kChargeToolIcon), nullptr);
}

TEST_F(PanelDownTest, TheIconOfWhatAFullBarGives) {
    struct Case {
        int tool;
        int colour;
        const char* frame;
        // The tool number left in the player's items after the panel is built; it differs from the
        // input when the number has no picture of its own.
        int tool_after;
    };
    // Tools 1, 2, 4 and 6 put the colour into the frame name, as in 4 with colour 7 giving
    // "bomb7.png"; the names for 5 and 7 carry none. Tools 3 and 0 fall back to the wheel, and the
    // stored tool becomes 7 with it, so picture and effect cannot disagree.
    const Case cases[] = {
        {1, 3, "row3.png", 1}, {2, 0, "col0.png", 2},   {4, 7, "bomb7.png", 4}, {5, 8, "same.png", 5},
        {6, 5, "fish5.png", 6}, {7, 8, "wheel.png", 7}, {3, 2, "wheel.png", 7}, {0, 1, "wheel.png", 7},
    };
    play_level(kChargeLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The mapping is checked by itself first, from the two numbers alone; the layer built
        // below then shows that the panel uses it.
        EXPECT_EQ(PanelDown::charge_tool_frame(c.tool, c.colour), c.frame);
        // A layer built for the level with these settings.
        items().charge_tool = c.tool;
        items().charge_color = c.colour;
        // The layer is created directly once the settings are written, because the icon is chosen
        // while the panel is being built. Changing them afterwards would not test that choice.
        eng::RefPtr<LayerGame> built(LayerGame::create());
        ASSERT_NE(built.get(), nullptr);
        auto* icon = eng::as<eng::Sprite>(TUI::of_find_by_name(built.get(), PanelDown::kChargeToolIcon));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->frame_name(), c.frame);
        EXPECT_EQ(items().charge_tool, c.tool_after);
        // The test built this layer itself, so it also releases it before the next case writes new
        // settings.
        built->of_release();
    }
}

TEST_F(PanelDownTest, TheChargeBarFollowsTheChargeIn0_2Seconds) {
    struct Case {
        int value;
        int need;
        float percent;
        float degrees;
        bool marker;
        bool full;
    };
    // The percentage is value x 100 / need, held at 100, and the marker turns 3.6 degrees for a
    // percent: 59 of 60 gives 98.33 percent and 354 degrees. 240 of 60 would be 400 percent and
    // stops at 100. The marker shows from the first charge on, even at 1 of 400, and the full
    // effect once the value reaches the need.
    const Case cases[] = {
        {30, 60, 50, 180, true, false},   {0, 60, 0, 0, false, false},    {59, 60, 59 * 100.0f / 60, 354, true, false},
        {60, 60, 100, 360, true, true},   {240, 60, 100, 360, true, true}, {1, 400, 0.25f, 0.9f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.need));
        LayerGame* layer = play_level(kChargeLevel);
        PanelDown* down = layer->panel_down.get();
        items().charge_need = c.need;
        items().charge_count = c.value;
        // The board tells the scene that the charge changed.
        static_cast<BoardHost*>(layer)->of_refresh_charge_bar();
        eng::Node* full = find(layer, PanelDown::kFullEffectName);
        EXPECT_EQ(full->visible(), c.full);
        EXPECT_EQ(down->fire_marker->visible(), c.marker);
        step(0.1);
        // Halfway through the fill the bar must lie strictly between empty and its target, which
        // shows that it moves gradually and does not jump. The targets of 0 and 0.25 percent are
        // left out; for 0 there is nothing in between.
        if (c.percent > 1) {
            EXPECT_GT(down->charge_timer->percentage(), 0);
            EXPECT_LT(down->charge_timer->percentage(), c.percent);
        }
        // Together with the step before, 0.25 s have passed, so the 0.2 s fill and the marker's
        // turn have both reached their ends.
        step(0.15);
        EXPECT_NEAR(down->charge_timer->percentage(), c.percent, 1e-3);
        EXPECT_NEAR(down->fire_marker->rotation(), c.degrees, 1e-3);
        // One fill runs at a time.
        static_cast<BoardHost*>(layer)->of_refresh_charge_bar();
        static_cast<BoardHost*>(layer)->of_refresh_charge_bar();
        int fills = 0;
        // Fills are recognised by their tag. Two refreshes in a row must leave one running, so the
        // later replaces the earlier; two at once would both keep setting the percentage.
        for (eng::Action* a : down->charge_timer->running_actions()) fills += a->tag() == PanelDown::kChargeBarTag;
        EXPECT_EQ(fills, 1);
    }
}

TEST_F(PanelDownTest, WithoutANeedTheChargeBarIsNeverRefreshed) {
    LayerGame* layer = play_level(kChargeLevel);
    PanelDown* down = layer->panel_down.get();
    // 30 of 60 brings the bar to a known 50 percent and 180 degrees first. A refresh that wrongly
    // went ahead below would then move it and be noticed.
    items().charge_need = 60;
    items().charge_count = 30;
    down->of_refresh_charge_bar();
    step(0.3);
    // There is no share of a need of 0, and a negative need would turn the share negative. The
    // charge of 90 lies above both needs, so a plain "charge reached need" test would light the
    // full effect; that must stay hidden too.
    for (int need : {0, -5}) {
        items().charge_need = need;
        items().charge_count = 90;
        down->of_refresh_charge_bar();
        step(0.3);
        EXPECT_FLOAT_EQ(down->charge_timer->percentage(), 50);
        EXPECT_NEAR(down->fire_marker->rotation(), 180, 1e-3);
        EXPECT_FALSE(find(layer, PanelDown::kFullEffectName)->visible());
    }
}

// ---- the booster buttons ----

TEST_F(PanelDownTest, TheBoostersTakeTheirButtonsAndLetThemGoWithThePanel) {
    LayerGame* layer = play_level(kBoosterLevel);
    for (const char* name : PanelDown::kBoosterNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tool(name)->button, booster_node(layer, name));
        EXPECT_EQ(tool(name)->kind, MagicTool::kKindInGame);
        // The booster's own picture, and its count.
        eng::Node* normal = TUI::of_find_by_name(booster_node(layer, name), "node_magic_normal");
        for (eng::Node* picture : normal->children())
            EXPECT_EQ(picture->visible(), picture->name() == std::string("magic_gaming_") + name) << picture->name();
        auto* label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(booster_node(layer, name), "label_magic_count"));
        EXPECT_EQ(label->text(), std::to_string(tool(name)->count));
    }
    // The boosters outlive the panel and keep a pointer to their button's node. The panel has to
    // clear it when it goes, or a later refresh of a booster would reach into a scene that is
    // gone.
    layer->panel_down.reset();
    for (const char* name : PanelDown::kBoosterNames) EXPECT_EQ(tool(name)->button, nullptr) << name;
}

TEST_F(PanelDownTest, TheBoosterButtonGating) {
    struct Case {
        const char* name;
        // Runs after the common starting state is set: two of each booster, ten moves, no tutorial
        // and input on.
        std::function<void(LayerGame*)> setup;
        const char* tapped;
        bool clicks;                         // the click sound plays
        std::set<std::string> selected;      // after the tap
        bool purchase;                       // the purchase dialog opened
        const char* help_after;
    };
    // Sets the three counts in the order hammer, bomb, same. The cases hold this lambda by
    // reference, which works because they run before the test returns.
    auto owned = [this](std::int64_t hammer, std::int64_t bomb, std::int64_t same) {
        tool("hammer")->count = hammer;
        tool("bomb")->count = bomb;
        tool("same")->count = same;
    };
    // A locked board refuses every tap listed here, the tutorial's booster included. A tutorial
    // refuses the boosters it did not ask for, and lifts the pause rule for the one it did. A tap
    // that gets through then selects, unselects or, with a count of 0, opens the purchase. A
    // refused tap is silent and leaves the selection alone.
    const Case cases[] = {
        {"the board is locked", [](LayerGame* l) { l->panel_game->input_locked = true; }, "hammer", false, {}, false, ""},
        {"the game cannot pause", [](LayerGame* l) { l->input_on = false; }, "hammer", false, {}, false, ""},
        {"no moves left", [](LayerGame*) { g->moves_left = 0; }, "hammer", false, {}, false, ""},
        {"owned, not selected", [](LayerGame*) {}, "hammer", true, {"hammer"}, false, ""},
        {"the selected one again", [this](LayerGame*) { tool("hammer")->selected = true; }, "hammer", true, {}, false,
         ""},
        {"another one while one is selected", [this](LayerGame*) { tool("hammer")->selected = true; }, "bomb", true,
         {"bomb"}, false, ""},
        {"none owned", [&owned](LayerGame*) { owned(0, 2, 2); }, "hammer", true, {}, true, ""},
        {"none owned, another selected", [&owned, this](LayerGame*) { owned(2, 0, 2); tool("hammer")->selected = true; },
         "bomb", true, {"hammer"}, true, ""},
        {"a tutorial asks for another booster", [](LayerGame*) { g->level_model->helping_magic = "bomb"; }, "hammer",
         false, {}, false, "bomb"},
        {"a tutorial asks for this one while the game cannot pause",
         [](LayerGame*) {
             g->level_model->helping_magic = "bomb";
             // A showing tutorial makes the game unable to pause, which would refuse an ordinary
             // booster tap. The booster asked for must get through all the same, or the tutorial
             // could not be followed.
             g->level_model->help_on = true;
         },
         "bomb", true, {"bomb"}, false, "bomb"},
        {"a tutorial's booster stays selected on a second tap",
         [this](LayerGame*) {
             g->level_model->helping_magic = "same";
             // Outside a tutorial a second tap unselects. Here that would close the board again,
             // because the layer refuses touches until the tutorial's booster is selected.
             tool("same")->selected = true;
         },
         "same", true, {"same"}, false, "same"},
        {"a tutorial's booster with none owned", [&owned](LayerGame*) {
             // Without the booster the tutorial step cannot be carried out, so the tap drops the
             // tutorial and offers the purchase.
             owned(2, 2, 0);
             g->level_model->helping_magic = "same";
         },
         "same", true, {}, true, ""},
        {"a tutorial step on a locked board", [](LayerGame* l) {
             g->level_model->helping_magic = "bomb";
             l->panel_game->input_locked = true;
         },
         "bomb", false, {}, false, "bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGame* layer = play_level(kBoosterLevel);
        g->level_model->help_on = false;
        g->level_model->helping_magic.clear();
        owned(2, 2, 2);
        g->moves_left = 10;
        // One picked cell serves as a probe: it shows whether the tap emptied the board's
        // selection.
        const std::vector<CellPos> picked = {{1, 1}};
        layer->panel_game->selection = picked;
        c.setup(layer);
        // The setup writes the boosters' fields directly, so the buttons are brought up to date
        // before the tap.
        layer->panel_down->of_refresh();
        // Noted after the setup, because one case switches input off itself. Without a purchase
        // the tap must leave input as it found it.
        const bool input_was_on = layer->input_on;
        // Cleared so that a name found in the message later can only come from this tap; the
        // purchase leaves the booster's name there.
        hub->message.clear();
        eng::audio().reset();

        tap_booster(layer, c.tapped);

        EXPECT_EQ(played(PanelDown::kSoundButton), c.clicks ? 1 : 0);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(g->level_model->helping_magic, c.help_after);
        // Only unselecting empties the board's touch selection.
        const bool unselected = std::string(c.name) == "the selected one again";
        EXPECT_EQ(layer->panel_game->selection.empty(), unselected);
        // The buttons show the selection.
        for (const char* name : PanelDown::kBoosterNames) {
            eng::Node* look = TUI::of_find_by_name(booster_node(layer, name), "node_magic_selected");
            EXPECT_EQ(look->visible(), c.selected.count(name) == 1) << name;
        }
        DialogBuyMagic* dialog = buy_dialog(layer);
        // Compares both ways, so a missing dialog fails just as an unwanted one does.
        ASSERT_EQ(dialog != nullptr, c.purchase);
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->local_z(), PanelDown::kBuyDialogZ);
            EXPECT_EQ(dialog->listener, static_cast<DialogListener*>(layer));
            EXPECT_EQ(dialog->magic_name, c.tapped);
            EXPECT_EQ(hub->message, c.tapped);
            EXPECT_FALSE(layer->input_on);
        } else {
            EXPECT_EQ(layer->input_on, input_was_on);
        }
    }
}

TEST_F(PanelDownTest, ABoughtBoosterShowsOnItsButtonAndInputReturnsWhenTheDialogCloses) {
    LayerGame* layer = play_level(kBoosterLevel);
    g->level_model->help_on = false;
    g->moves_left = 10;
    tool("bomb")->count = 0;
    // Enough coins for both purchases below, so that neither is refused for its price.
    items().coins = 100000;
    eng::Node* bomb = booster_node(layer, "bomb");
    // The count was written directly, so the button has to be refreshed by hand. At 0 it shows the
    // plus sign in place of the count.
    tool("bomb")->of_refresh_button();
    EXPECT_TRUE(TUI::of_find_by_name(bomb, "sp_magic_add")->visible());
    EXPECT_FALSE(TUI::of_find_by_name(bomb, "sp_magic_count_frame")->visible());

    tap_booster(layer, "bomb");
    DialogBuyMagic* dialog = buy_dialog(layer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(layer->input_on);
    step(1.5);  // the dialog's opening

    press(dialog, DialogBuyMagic::kButtonBuy);
    // The pack size is read from the dialog, so the check holds whatever number the booster's pack
    // contains.
    EXPECT_EQ(tool("bomb")->count, dialog->pack_size);
    EXPECT_FALSE(TUI::of_find_by_name(bomb, "sp_magic_add")->visible());
    EXPECT_TRUE(TUI::of_find_by_name(bomb, "sp_magic_count_frame")->visible());
    auto* label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(bomb, "label_magic_count"));
    EXPECT_EQ(label->text(), std::to_string(dialog->pack_size));
    EXPECT_FALSE(layer->input_on);  // the dialog is still open
    // The player can buy again while the dialog is open.
    press(dialog, DialogBuyMagic::kButtonBuy);
    // The label found earlier is read again: the second purchase changes it in place, from one
    // pack to two.
    EXPECT_EQ(label->text(), std::to_string(2 * dialog->pack_size));

    press(dialog, DialogBuyMagic::kButtonClose);
    // Input is back as soon as the close button is pressed; the dialog itself may take up to the
    // next two seconds to leave the layer.
    EXPECT_TRUE(layer->input_on);
    step(2);
    EXPECT_EQ(buy_dialog(layer), nullptr);

    // Bought, the booster is now selected by a tap.
    tap_booster(layer, "bomb");
    EXPECT_EQ(selected(), std::set<std::string>{"bomb"});
    EXPECT_EQ(buy_dialog(layer), nullptr);
}

// ---- the video gift box ----

TEST_F(PanelDownTest, TheVideoBoxWaitsDisabledWithItsGiftBoxHidden) {
    LayerGame* layer = play_level(kBoosterLevel);
    eng::ui::Button* button = video_button(layer);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled());
    eng::Node* parent = find(layer, PanelDown::kVideoBoxSpineParent);
    EXPECT_FALSE(parent->visible());
    auto* box = eng::as<skel::SkeletonNode>(TUI::of_find_by_name(parent, PanelDown::kGiftBoxName));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->current_animation(0), PanelDown::kGiftBoxAnimation);
    // A press on the disabled button plays nothing.
    eng::ui::tap(button);
    EXPECT_EQ(java->count("of_vedio_play"), 0u);
}

TEST_F(PanelDownTest, TheVideoBoxOverItsPolls) {
    struct Case {
        const char* name;
        // 2 stands for a reward, 3 for a video that ended without one.
        int state_during_call;  // what the Java part reports while the video starts; 1 keeps playing
        bool another_video;     // of_vedio_can_play's answer
        bool bonus;             // the level is already won
        bool board_busy;
        double wait;
        bool gift;        // the board's gift waits for the turn end
        bool clear_step;  // a clear step started at once
        bool coins;       // 100 coins and their award dialog
        bool shown;       // the button afterwards
        bool enabled;
    };
    // The success bonus decides the form of the reward: the board's gift during normal play, coins
    // once the level is won. A busy board still notes the gift but starts no clear step. A video
    // that never reports back counts as watched after a limit between 29 and 31 s, so the player
    // is not left waiting. Without a reward, the button stays visible only if another video is
    // ready.
    const Case cases[] = {
        {"watched during play", 2, true, false, false, 0.05, true, true, false, true, false},
        {"watched while the board is busy", 2, true, false, true, 0.05, true, false, false, true, false},
        {"watched in the success bonus", 2, true, true, false, 0.05, false, false, true, false, false},
        {"no reward, another video ready", 3, true, false, false, 0.05, false, false, false, true, true},
        {"no reward, no other video", 3, false, false, false, 0.05, false, false, false, false, true},
        {"still playing 29 s after it started", 1, true, false, false, 29, false, false, false, true, false},
        {"still playing 31 s after it started", 1, true, false, false, 31, true, true, false, true, false},
        {"still playing 31 s after, in the bonus", 1, true, true, false, 31, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGame* layer = play_level(kBoosterLevel);
        PanelGame* board = layer->panel_game.get();
        items().coins = 500;
        // Earlier cases have left calls behind; clearing them lets the count below stand for this
        // tap alone.
        java->clear_calls();
        java->answer_long("of_vedio_can_play", c.another_video ? 1 : 0);
        // The state is written from inside the play call. The panel therefore has to mark the
        // video as playing before it makes that call; marking it afterwards would overwrite an
        // answer that came at once.
        java->on_call("of_vedio_play", [&c](const eng::java::JavaCall&) { g->player_items->video_state = c.state_during_call; });
        board->bonus_mode = c.bonus;
        board->input_locked = c.board_busy;
        gift_box_arrives(layer);
        // Compared with the later count by growth, not by a fixed number, as the level may already
        // have run clear steps.
        const std::int64_t steps_before = g->level_targets->clear_steps;

        eng::ui::tap(video_button(layer));
        EXPECT_EQ(java->count("of_vedio_play"), 1u);
        EXPECT_EQ(java->last("of_vedio_play").text, PanelDown::kVideoPlacement);
        // The tap uses up the ready box at once, whatever the video's outcome.
        EXPECT_FALSE(board->video_box_ready);
        // The gift waits for the end of the turn, whose phases then drop it: watch for it
        // while the time passes.
        bool gift_seen = board->gift_box_pending;
        // Time passes in slices of 0.05 s, with the last one trimmed to fit: a wait of 0.05 takes
        // one slice, a wait of 31 about 620. The 1e-9 keeps the rounding error of the added slices
        // from causing an extra, nearly empty step.
        for (double waited = 0; waited < c.wait - 1e-9; waited += 0.05) {
            step(std::min(0.05, c.wait - waited));
            gift_seen = gift_seen || board->gift_box_pending;
        }

        EXPECT_EQ(gift_seen, c.gift);
        EXPECT_EQ(g->level_targets->clear_steps > steps_before, c.clear_step);
        EXPECT_EQ(g->event_tracker->tools_used.find(PanelDown::kGiftToolUsed) != std::string::npos, c.gift);
        // The bonus reward adds 100 to the starting 500. The board's gift costs and pays no coins.
        EXPECT_EQ(items().coins, c.coins ? 600 : 500);
        if (c.coins) {
            // The coins must also be in the saved holdings, not just in memory, or the reward
            // would be lost with the run.
            EXPECT_EQ(saved_holdings()->coins, 600);
        }
        DialogAward* award = award_dialog(layer);
        ASSERT_EQ(award != nullptr, c.coins);
        if (award != nullptr) {
            EXPECT_EQ(award->award_text, PanelDown::kVideoBonusAward);
            // The award dialog has no listener, so closing it reports nothing back to the layer.
            EXPECT_EQ(award->listener, nullptr);
            EXPECT_EQ(award->local_z(), PanelDown::kAwardDialogZ);
        }
        EXPECT_EQ(video_button(layer)->visible(), c.shown);
        EXPECT_EQ(video_button(layer)->enabled(), c.enabled);
        // The poll keeps running only while the video plays.
        const bool polling = !layer->panel_down->panel->running_actions().empty();
        EXPECT_EQ(polling, items().video_state == PlayerItems::kVideoPlaying);
        // One case ends with the video still playing. The state is put back by hand, and the list
        // of used tools emptied, so that the next case does not start with either.
        items().video_state = PlayerItems::kVideoIdle;
        g->event_tracker->tools_used.clear();
    }
}

TEST_F(PanelDownTest, TheAnswerOfTheVideoIsSeenAtTheNextTenthOfASecond) {
    LayerGame* layer = play_level(kBoosterLevel);
    PanelGame* board = layer->panel_game.get();
    gift_box_arrives(layer);
    eng::ui::tap(video_button(layer));
    ASSERT_EQ(items().video_state, PlayerItems::kVideoPlaying);
    // The clock runs in whole frames of 1/60 s.
    step(0.03);
    items().video_state = PlayerItems::kVideoRewarded;  // the Java part reports the reward
    // The reward comes at about 0.03 s. At about 0.07 s it is still unseen, and by 0.11 s the poll
    // at 0.1 s has found it and handed the gift to the board.
    step(0.04);
    EXPECT_FALSE(board->gift_box_pending);
    step(0.04);
    EXPECT_TRUE(board->gift_box_pending);
    // The reward is handed out once: nothing polls any more.
    board->gift_box_pending = false;
    // The flag was lowered by hand; a second is time for ten more polls, and one still running
    // could hand out the gift again.
    step(1);
    EXPECT_FALSE(board->gift_box_pending);
}

}  // namespace
}  // namespace scenetest
