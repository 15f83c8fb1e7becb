// The top bar: its labels refreshed every 0.2 s (coins, lives with "T" for unlimited lives,
// the race's time in its two forms), the race and treasure buttons packed into their places,
// the star award box (progress, the open button 1 s after it fills, a claim paid once, every
// step claimed), and the answer of a dialog it opened passed on to its listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "events/TreasureStreak.h"
#include "frontend/DialogTiger.h"
#include "frontend/PanelTopBar.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogAward.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/EventDialogs.h"
#include "scene/MapScene.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

using scenetest::Report;

// Three star steps: 1..9 (claimed in most tests), 10..14, 15..30.
constexpr const char* kStarSteps =
    "[star]\n9,coin_little,10\n14::coin_normal,20\n30::coin_big,100\n[star]\n[succ_box]\n5,coin_little,30\n[succ_box]\n";

// Each test opens a bar on the fixture's layer, changes the hub's event state or the stored items,
// lets virtual time pass with step() and reads the bar's nodes by name.
class PanelTopBarTest : public frontendtest::FrontendDialogTest {
protected:
    void SetUp() override {
        // The base comes first because the lines after it already use what it sets up, such as the
        // asset writer and the items.
        FrontendDialogTest::SetUp();
        TUI::of_add_cache("pic/ui_common");
        write_asset(Achievements::kConfigAsset, kStarSteps);
        items().life_timer_start = wall_now();
        // These factories and the dialog table are reached without the fixture object, so a value
        // left by an earlier test would still be there; they start out empty here.
        map_scene::set_factory({});
        EmbeddedTopBar::set_factory({});
        event_dialogs() = {};
    }
    void TearDown() override {
        map_scene::set_factory({});
        EmbeddedTopBar::set_factory({});
        FrontendDialogTest::TearDown();
    }

    // Writes to storage and not to the bar, so a bar that is already open shows the new count only
    // from its next refresh.
    void first_passes(int n) { write_storage(Achievements::kKeyFirstPasses, std::to_string(n)); }
    // The first `n` star steps are taken.
    void claimed_steps(int n) {
        // The steps have to be loaded before they can be marked. Index 0 is the step 1..9, so
        // claimed_steps(1) makes 10..14 the current one.
        hub->achievements->of_load_all(1);
        for (int i = 0; i < n; ++i) hub->achievements->of_set_claimed(Achievements::kListStar, i);
    }
    PanelTopBar* open_bar() {
        // The layer is passed twice, as the parent of the bar and as the listener whose reports
        // the last test reads.
        PanelTopBar* bar = PanelTopBar::make(layer, 99, layer);
        // An EXPECT in a helper does not end the test, so callers check the returned pointer again
        // with ASSERT_NE before they use it.
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    static std::string text(eng::Node* root, const std::string& name) {
        auto* label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
        // A failed lookup is reported with the label's name and gives an empty text, so the test
        // goes on without reading through null.
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text() : "";
    }
    static float percent(eng::Node* root) {
        auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(root, PanelTopBar::kAwardProgress));
        EXPECT_NE(bar, nullptr);
        // -1 can't be mistaken for a real progress of 0 to 100.
        return bar != nullptr ? bar->percent() : -1;
    }
    // Looks at direct children only, and counts classes derived from T as well, because
    // dynamic_cast accepts them.
    template <class T>
    static std::vector<T*> children_of(eng::Node* parent) {
        std::vector<T*> out;
        for (eng::Node* child : parent->children())
            if (auto* d = dynamic_cast<T*>(child)) out.push_back(d);
        return out;
    }
    bool claimed(int index) {
        hub->achievements->of_load_all(1);
        // The step is read through unchecked, so index must be one of the three configured steps,
        // 0 to 2.
        return hub->achievements->of_get_step(Achievements::kListStar, index)->claimed;
    }
};

TEST_F(PanelTopBarTest, TheLabelsFollowCoinsLivesAndTheRaceTime) {
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    // The bar is no open dialog: the back key keeps working over it.
    EXPECT_EQ(hub->open_dialog_count, 0);

    items().coins = 777;
    items().lives = 3;
    // 0.21 s is just past the refresh period of 0.2 s, so one refresh falls inside the step.
    step(0.21);
    EXPECT_EQ(text(bar, PanelTopBar::kLabelCoins), "777");
    EXPECT_EQ(text(bar, PanelTopBar::kLabelLives), "3");
    // The three lives stay as they are; an end time in the future alone turns the label to "T".
    items().unlimited_life_end = wall_now() + 3600;
    step(0.21);
    EXPECT_EQ(text(bar, PanelTopBar::kLabelLives), "T");

    eng::Node* race_button = TUI::of_find_by_name(bar, PanelTopBar::kButtonCompetition);
    ASSERT_NE(race_button, nullptr);
    EXPECT_FALSE(race_button->visible()) << "no race runs";
    struct Case {
        std::int64_t seconds_left;
        const char* text;
        bool time_shown;
        bool collect_shown;
    };
    // Hours appear only from 3600 s on, and the leading part has no zero in front: 3599 gives
    // 59:59 and 61 gives 1:01. With 0 s or less left the race counts as over, and the collect sign
    // replaces the time.
    for (const Case c : {Case{3600, "1:00:00", true, false}, Case{3599, "59:59", true, false},
                         Case{86399, "23:59:59", true, false}, Case{61, "1:01", true, false},
                         Case{0, "", false, true}, Case{-5, "", false, true}}) {
        SCOPED_TRACE(c.seconds_left);
        // The race is set up again for each case, so no case rests on what the refresh before it
        // left behind.
        hub->ranking_race->active = 1;
        hub->ranking_race->score = 42;
        // Refreshed at once: the wall clock runs on with the virtual one.
        hub->ranking_race->end_time = wall_now() + c.seconds_left;
        bar->of_refresh();
        EXPECT_TRUE(race_button->visible());
        // Once the race is over the time label is hidden, and its text is left unchecked.
        if (c.time_shown) {
            EXPECT_EQ(text(race_button, PanelTopBar::kLabelCompetitionTime), c.text);
        }
        EXPECT_EQ(shown(race_button, PanelTopBar::kLabelCompetitionTime), c.time_shown);
        EXPECT_EQ(shown(race_button, PanelTopBar::kCompetitionCollect), c.collect_shown);
        EXPECT_EQ(text(race_button, PanelTopBar::kLabelCompetitionScore), "42");
    }
    // 43261 s are 12 h, 1 min and 1 s. Behind an hour the minutes are padded to two digits, unlike
    // the 1:01 above.
    EXPECT_EQ(PanelTopBar::of_race_time_text(3600 * 12 + 61), "12:01:01");
}

TEST_F(PanelTopBarTest, ALoneTreasureButtonTakesTheRaceButtonsPlace) {
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    eng::Node* race_button = TUI::of_find_by_name(bar, PanelTopBar::kButtonCompetition);
    eng::Node* treasure_button = TUI::of_find_by_name(bar, PanelTopBar::kButtonTreasure);
    ASSERT_NE(race_button, nullptr);
    ASSERT_NE(treasure_button, nullptr);
    // Copies of the two places, taken before any event moves a button, so the later checks compare
    // with fixed points.
    const eng::Vec2 first = bar->button_places[0];
    const eng::Vec2 second = bar->button_places[1];
    // If both places were equal, the position checks below would pass without showing any move.
    ASSERT_NE(first, second);

    hub->treasure_streak->of_begin_streak();
    step(0.21);
    EXPECT_TRUE(treasure_button->visible());
    EXPECT_EQ(treasure_button->position(), first);
    EXPECT_EQ(text(treasure_button, PanelTopBar::kLabelTreasureTime), hub->treasure_streak->of_get_time_left());

    // The race goes first whenever it runs, even though the streak started earlier, and so the
    // treasure button has to move to the second place.
    hub->ranking_race->active = 1;
    hub->ranking_race->end_time = wall_now() + 100;
    step(0.21);
    EXPECT_EQ(race_button->position(), first);
    EXPECT_EQ(treasure_button->position(), second);

    hub->ranking_race->active = 0;
    step(0.21);
    EXPECT_EQ(treasure_button->position(), first);
}

TEST_F(PanelTopBarTest, TheAwardBoxShowsItsProgressAndOpens1SecondAfterItFills) {
    // With step 1..9 claimed, the box works on step 10..14 and counts from 9: 12 - 9 = 3 of 14 - 9
    // = 5, which is 60 percent.
    claimed_steps(1);
    first_passes(12);
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    eng::Node* box = TUI::of_find_by_name(bar, PanelTopBar::kAwardBox);
    ASSERT_NE(box, nullptr);
    // Step 10..14 with 12 first passes: 3 of 5.
    EXPECT_EQ(text(box, PanelTopBar::kAwardCurrent), "3");
    EXPECT_EQ(text(box, PanelTopBar::kAwardNeeded), "5");
    EXPECT_FLOAT_EQ(percent(box), 60);
    EXPECT_TRUE(shown(box, PanelTopBar::kAwardClosed));
    EXPECT_FALSE(shown(box, PanelTopBar::kButtonOpenBox));

    first_passes(14);
    step(0.21);  // the refresh sees it full
    EXPECT_EQ(text(box, PanelTopBar::kAwardCurrent), "5");
    EXPECT_FLOAT_EQ(percent(box), 100);
    // Less than 1 s has gone by since the refresh that saw the box full, so it must still be
    // closed; the next 0.15 s take it past that second.
    step(0.9);
    EXPECT_TRUE(shown(box, PanelTopBar::kAwardClosed));
    EXPECT_FALSE(shown(box, PanelTopBar::kButtonOpenBox));
    step(0.15);
    EXPECT_FALSE(shown(box, PanelTopBar::kAwardClosed));
    EXPECT_TRUE(shown(box, PanelTopBar::kButtonOpenBox));

    const std::int64_t coins = items().coins;
    press(bar, PanelTopBar::kButtonOpenBox);
    EXPECT_TRUE(claimed(1));
    // The coins are paid by the press itself, while the award dialog is still unopened.
    EXPECT_EQ(items().coins, coins + 20);
    const std::vector<DialogAward*> awards = children_of<DialogAward>(bar);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]->award_text, "coin_normal,20");
    EXPECT_FALSE(awards[0]->opened) << "the box waits for a touch";
    // The next step is not reached: the closed box again, at 0 of 16.
    EXPECT_EQ(text(box, PanelTopBar::kAwardCurrent), "0");
    // The last step counts from 14 up to 30, which makes 16 needed, and 14 first passes are 0 of
    // them.
    EXPECT_EQ(text(box, PanelTopBar::kAwardNeeded), "16");
    EXPECT_TRUE(shown(box, PanelTopBar::kAwardClosed));
    EXPECT_FALSE(shown(box, PanelTopBar::kButtonOpenBox));
}

TEST_F(PanelTopBarTest, ADoubleTapOnTheOpenButtonPaysOnce) {
    claimed_steps(1);
    first_passes(14);
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    eng::Node* box = TUI::of_find_by_name(bar, PanelTopBar::kAwardBox);
    // Five refreshes pass while the full box waits for its swap.
    step(1.05);
    ASSERT_TRUE(shown(box, PanelTopBar::kButtonOpenBox));
    const std::int64_t coins = items().coins;
    press(bar, PanelTopBar::kButtonOpenBox);
    ASSERT_EQ(items().coins, coins + 20);

    // No swap left over shows the button again for the next step, which is not reached.
    for (int i = 0; i < 10; ++i) {
        step(0.2);
        EXPECT_FALSE(shown(box, PanelTopBar::kButtonOpenBox)) << i;
    }
    // Calls the handler directly, past the hidden button: the payment must depend on the step
    // being reached and not on what is shown.
    bar->on_open_box();
    bar->on_open_box();
    EXPECT_EQ(items().coins, coins + 20);
    EXPECT_FALSE(claimed(2));
    EXPECT_EQ(children_of<DialogAward>(bar).size(), 1u);
}

TEST_F(PanelTopBarTest, EveryStepClaimedHidesTheBox) {
    claimed_steps(3);
    // 40 first passes lie beyond the last step's end at 30, so it is the claims and not missing
    // progress that hide the box.
    first_passes(40);
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(shown(bar, PanelTopBar::kAwardBox));
    const std::int64_t coins = items().coins;
    bar->on_open_box();
    EXPECT_EQ(items().coins, coins);
    EXPECT_TRUE(children_of<DialogAward>(bar).empty());

    // Claiming the last step hides it at once.
    claimed_steps(2);
    PanelTopBar* second = open_bar();
    // Lets the 1 s delay run out, so that the open button has taken the closed box's place before
    // the press.
    step(1.05);
    press(second, PanelTopBar::kButtonOpenBox);
    EXPECT_TRUE(claimed(2));
    EXPECT_FALSE(shown(second, PanelTopBar::kAwardBox));
}

TEST_F(PanelTopBarTest, ADialogItOpenedAnswersItsListenerWithAwardDone) {
    PanelTopBar* bar = open_bar();
    ASSERT_NE(bar, nullptr);
    press(bar, PanelTopBar::kButtonSpin);
    // The bar is the parent of the wheel it opens, so the wheel is looked for among the bar's
    // children and not the layer's.
    const std::vector<DialogTiger*> wheels = children_of<DialogTiger>(bar);
    ASSERT_EQ(wheels.size(), 1u);
    press(wheels[0], DialogTiger::kButtonClose);
    // The wheel is closed without a spin, and still exactly one report reaches the layer, with a
    // null sender.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_AWARD_DONE}}));
    EXPECT_TRUE(children_of<DialogTiger>(bar).empty());
}

}  // namespace
