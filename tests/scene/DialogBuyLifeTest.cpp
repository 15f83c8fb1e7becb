// The life purchase dialog: buying at the price and one coin below it, with full and
// unlimited lives; the view of each state, a life refilled by time showing while the dialog
// is open, and a closing dialog that the refresh leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogBuyLife.h"
#include "tests/scene/LevelDialogFixture.h"

namespace {

class DialogBuyLifeTest : public scenetest::LevelDialogTest {
protected:
    std::int64_t now() const { return eng::clock().wall_seconds(); }
    // Holdings with `lives` whose refill timer has just started.
    DialogBuyLife* open(std::int64_t coins, std::int64_t lives, bool unlimited = false) {
        items().coins = coins;
        items().lives = lives;
        items().life_timer_start = now();
        items().unlimited_life_end = unlimited ? now() + 7200 : 0;
        items().of_save();
        DialogBuyLife* d = DialogBuyLife::make(layer, 999, nullptr);
        step(2);  // the opening has played
        return d;
    }
    static bool shown(eng::Node* root, const std::string& name) { return TUI::of_find_by_name(root, name)->visible(); }
    static bool buy_enabled(eng::Node* root) {
        return eng::as<eng::ui::Button>(TUI::of_find_by_name(root, "button_buy"))->enabled();
    }
    static std::string text(eng::Node* root, const std::string& name) {
        return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name))->text();
    }
    // The view's state: the visible state nodes and the buy button.
    static std::string view(eng::Node* root) {
        std::string out;
        for (const char* name : {"sp_text_unlimited", "sp_text_unneed", "button_close_unneed", "sp_text_nextlife"})
            if (shown(root, name)) out += std::string(name) + " ";
        return out + (buy_enabled(root) ? "buy" : "no buy");
    }
};

TEST_F(DialogBuyLifeTest, BuyingTable) {
    struct Case {
        std::int64_t coins;
        std::int64_t lives;
        bool unlimited;
        bool bought;
    };
    const Case cases[] = {
        {900, 2, false, true},    // exactly the price
        {899, 2, false, false},   // one coin short: nothing happens
        {5000, 0, false, true},
        {900, 5, false, false},   // full: the button is disabled
        {2000, 1, true, false},   // unlimited lives count as full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.lives) + " lives" +
                     (c.unlimited ? ", unlimited" : ""));
        java->clear_calls();
        DialogBuyLife* d = open(c.coins, c.lives, c.unlimited);
        eng::RefPtr<DialogBuyLife> keep(d);
        const std::int64_t timer_before = items().life_timer_start;
        step(3);  // the refill timer has run a little
        press(d, "button_buy");

        EXPECT_EQ(items().coins, c.bought ? c.coins - 900 : c.coins);
        EXPECT_EQ(items().lives, c.bought ? 5 : c.lives);
        EXPECT_EQ(saved_holdings()->coins, items().coins);
        EXPECT_EQ(saved_holdings()->lives, items().lives);
        if (c.bought) {
            EXPECT_EQ(items().life_timer_start, now());  // restarted at full lives
        }
        if (!c.bought && c.lives < 5) {
            EXPECT_EQ(items().life_timer_start, timer_before);
        }
        const auto spent = java->calls_of("of_satcic_norrel_track");
        std::size_t spendings = 0;
        for (const auto& call : spent)
            if (record_value(call.text, "u_event") == "money1_use") {
                ++spendings;
                EXPECT_EQ(record_value(call.text, "tool_name"), "buy_life");
                EXPECT_EQ(record_value(call.text, "money1_use"), "900");
            }
        EXPECT_EQ(spendings, c.bought ? 1u : 0u);
        step(1);
        EXPECT_EQ(is_open(d, layer), !c.bought);  // a purchase closes the dialog
        EXPECT_EQ(hub->open_dialog_count, c.bought ? 0 : 1);
        if (!c.bought) d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogBuyLifeTest, ViewTable) {
    struct Case {
        std::int64_t lives;
        bool unlimited;
        std::string count;
        std::string view;
    };
    const Case cases[] = {
        {3, false, "3", "sp_text_nextlife buy"},
        {0, false, "0", "sp_text_nextlife buy"},
        {5, false, "5", "sp_text_unneed button_close_unneed no buy"},
        {2, true, "T", "sp_text_unlimited sp_text_unneed button_close_unneed no buy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + (c.unlimited ? " unlimited" : ""));
        DialogBuyLife* d = open(0, c.lives, c.unlimited);
        EXPECT_EQ(text(d, "label_life_count"), c.count);
        EXPECT_EQ(view(d), c.view);
        EXPECT_EQ(text(d, "label_life_time"), items().of_get_life_second_string("en"));
        d->remove_from_parent(true);
    }
}

TEST_F(DialogBuyLifeTest, ALifeRefilledByTimeShowsWithinAFifthOfASecond) {
    DialogBuyLife* d = open(5000, 4);
    items().life_timer_start = now() - 899;  // the next life comes in one second
    step(0.5);
    EXPECT_EQ(text(d, "label_life_count"), "4");
    EXPECT_EQ(text(d, "label_life_time"), "0:01");
    step(0.75);  // the life came at 1.0 s, the view shows it by 1.2 s
    EXPECT_EQ(items().lives, 5);
    EXPECT_EQ(text(d, "label_life_count"), "5");
    EXPECT_EQ(view(d), "sp_text_unneed button_close_unneed no buy");
    // Nothing is left to buy.
    press(d, "button_buy");
    EXPECT_EQ(items().coins, 5000);
    d->remove_from_parent(true);

    // The last life comes between two refreshes: the button still shows, the purchase
    // finds the lives full and takes nothing.
    d = open(5000, 4);
    items().life_timer_start = now() - 900;
    ASSERT_TRUE(buy_enabled(d));
    press(d, "button_buy");
    EXPECT_EQ(items().lives, 5);
    EXPECT_EQ(items().coins, 5000);
}

TEST_F(DialogBuyLifeTest, BothCloseButtonsCloseItAndTheRefreshLeavesTheClosingDialogAlone) {
    for (const auto& [lives, button] : {std::pair{2, "button_close"}, std::pair{5, "button_close_unneed"}}) {
        SCOPED_TRACE(button);
        DialogBuyLife* d = open(5000, lives);
        eng::RefPtr<DialogBuyLife> keep(d);
        press(d, button);
        step(0.25);  // the closing plays; a refresh came
        if (lives < 5) {
            EXPECT_FALSE(buy_enabled(d));
        }
        press(d, "button_buy");
        EXPECT_EQ(items().coins, 5000);
        step(1);
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

TEST_F(DialogBuyLifeTest, ABrokenLayoutClosesByItself) {
    write_asset(std::string(DialogBuyLife::kLayout) + ".json", "");
    DialogBuyLife* d = DialogBuyLife::make(layer, 999, nullptr);
    ASSERT_NE(d, nullptr);
    eng::RefPtr<DialogBuyLife> keep(d);
    step(0.1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

}  // namespace
