// The booster purchase dialog: the booster it sells, paying with just enough and too few
// coins, quick repeated purchases with one glow under the icon, its reports, and the coin
// bar it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TF.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogBuyMagic.h"
#include "scene/EmbeddedTopBar.h"
#include "tests/scene/SceneDialogFixture.h"

namespace {

using scenetest::Report;

// The boosters whose icons are looked up in the layout, each as "icon_" plus the name. Every one
// of these nodes must exist, since visible_icons() does not check for null.
const std::vector<std::string> kBoosters = {"hammer", "bomb", "same", "beforelineline", "beforesame",
                                            "beforebombbomb"};

class DialogBuyMagicTest : public scenetest::SceneDialogTest {
protected:
    // The factory is static and outlives a test. The one set below holds a reference to a local
    // variable, so leaving it in place would let a later test's dialog write into a variable that
    // is gone.
    void TearDown() override {
        EmbeddedTopBar::set_factory(nullptr);
        SceneDialogTest::TearDown();
    }
    // The coins are saved before the dialog opens, so a refused purchase can be checked against
    // the saved holdings as well. The booster's name goes through the hub and must be set before
    // make().
    DialogBuyMagic* open(const std::string& booster, std::int64_t coins, DialogListener* listener) {
        items().coins = coins;
        items().of_save();
        hub->message = booster;
        return DialogBuyMagic::make(layer, 900, listener);
    }
    // The coin-spending records sent to the tracker.
    std::vector<std::string> spending_records() {
        // Other records pass through the same Java call, so only those with a coin-spending field
        // are kept.
        std::vector<std::string> out;
        for (const auto& call : java->calls_of("of_satcic_norrel_track"))
            if (call.text.find("money1_use=") != std::string::npos) out.push_back(call.text);
        return out;
    }
    // Joins the names of all visible icons. A second visible icon would make the text longer than
    // the single name the tests expect.
    static std::string visible_icons(DialogBuyMagic* d) {
        std::string out;
        for (const std::string& b : kBoosters)
            if (TUI::of_find_by_name(d, "icon_" + b)->visible()) out += "icon_" + b;
        return out;
    }
};

TEST_F(DialogBuyMagicTest, BuyingTable) {
    struct Case {
        std::string message;
        std::int64_t coins;
        // Differs from the message only for an unknown name, where the first booster is sold
        // instead.
        std::string sold;  // the booster that is shown and bought
        bool bought;
    };
    const Case cases[] = {
        {"hammer", 1200, "hammer", true},           // exactly the price: 0 coins left
        {"hammer", 1199, "hammer", false},          // one coin too few: nothing happens
        {"beforesame", 5000, "beforesame", true},
        {"no_such_booster", 1500, "hammer", true},  // an unknown name sells the first booster
    };
    // All rows share one fixture, so calls, reports and sounds are cleared for each; otherwise a
    // purchase in an earlier row would be counted again in a refused one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " with " + std::to_string(c.coins));
        java->clear_calls();
        layer->reports.clear();
        eng::audio().reset();
        // Fetched before the purchase and read again after it, so the dialog has to raise the
        // count on this same object.
        MagicTool* tool = items().of_get_magic(c.sold);
        const std::int64_t before = tool->count;

        DialogBuyMagic* d = open(c.message, c.coins, layer);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->price, tool->price);
        EXPECT_EQ(d->pack_size, 3);
        EXPECT_EQ(visible_icons(d), "icon_" + c.sold);
        EXPECT_EQ(eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(d, "label_price"))->text(),
                  std::to_string(tool->price));
        step(2);
        press(d, "button_buy");

        const std::int64_t coins_after = c.bought ? c.coins - tool->price : c.coins;
        const std::int64_t count_after = c.bought ? before + 3 : before;
        EXPECT_EQ(items().coins, coins_after);
        EXPECT_EQ(tool->count, count_after);
        EXPECT_EQ(saved_holdings()->coins, coins_after);
        EXPECT_EQ(saved_holdings()->of_get_magic(c.sold)->count, count_after);
        // A purchase is reported without a dialog, while closing sends the dialog itself. The
        // dialog stays open for further purchases, which is why the row removes it by hand at the
        // end.
        const std::vector<Report> reported =
            c.bought ? std::vector<Report>{{nullptr, ACTION_MAGIC_BOUGHT}} : std::vector<Report>{};
        EXPECT_EQ(layer->reports, reported);
        const std::vector<std::string> spent = spending_records();
        // This check must stop the test on a mismatch, because spent[0] is read below.
        ASSERT_EQ(spent.size(), c.bought ? 1u : 0u);
        if (c.bought) {
            // The line end is part of the search, so a price of 1200 does not match a record of
            // 12000.
            EXPECT_NE(spent[0].find("money1_use=" + std::to_string(tool->price) + "\r\n"), std::string::npos);
            // The record carries the name as it was asked for: in the last row it says
            // "no_such_booster" although a hammer is sold.
            EXPECT_NE(spent[0].find("tool_name=" + c.message + "\r\n"), std::string::npos);
        }
        const auto sounds = eng::audio().effect_paths();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), DialogBuyMagic::kSoundBuy), c.bought ? 1 : 0);
        EXPECT_EQ(count_named(d, DialogBuyMagic::kBelowEffectName), c.bought ? 1 : 0);
        // The name stays for whoever reads it next.
        EXPECT_EQ(hub->message, c.message);
        d->remove_from_parent(true);
    }
}

TEST_F(DialogBuyMagicTest, TwoQuickPurchasesKeepOneGlowUnderTheIcon) {
    DialogBuyMagic* d = open("bomb", 4000, layer);
    const std::int64_t before = owned("bomb");
    step(2);
    // Each bomb pack costs 1500, so two purchases take 4000 coins down to 1000 and add six bombs.
    // The 1000 left do not pay for a third.
    press(d, "button_buy");
    step(0.1);
    press(d, "button_buy");
    EXPECT_EQ(owned("bomb"), before + 6);
    EXPECT_EQ(items().coins, 1000);
    EXPECT_EQ(layer->reports,
              (std::vector<Report>{{nullptr, ACTION_MAGIC_BOUGHT}, {nullptr, ACTION_MAGIC_BOUGHT}}));
    eng::Node* icon = TUI::of_find_by_name(d, "icon_bomb");
    EXPECT_EQ(count_named(d, DialogBuyMagic::kBelowEffectName), 1);
    // The effects above the icon pile up, one for each purchase, while the glow below is kept
    // single. The 0.1 s between the presses is short enough for the first purchase's effect to be
    // still running.
    EXPECT_EQ(count_named(icon, "eff_tool_buy_above"), 2);
    // The third purchase is one coin short.
    press(d, "button_buy");
    EXPECT_EQ(owned("bomb"), before + 6);
    EXPECT_EQ(layer->reports.size(), 2u);
    // The effects remove themselves.
    step(1);
    EXPECT_EQ(icon->child_count(), 0u);
}

TEST_F(DialogBuyMagicTest, ClosingSendsTheDialogItself) {
    DialogBuyMagic* d = open("same", 100, layer);
    eng::RefPtr<DialogBuyMagic> keep(d);
    step(2);
    // Drops the sounds made while opening, so the list below holds only those of the closing
    // press.
    eng::audio().reset();
    press(d, "button_close");
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_MAGIC_CLOSED}}));
    EXPECT_EQ(eng::audio().effect_paths(), (std::vector<std::string>{"quillopaz_sound/sound_button_clicked.mp3"}));
    // The open count falls right at the press, while the node itself is only checked as gone a
    // second later, once the closing has played.
    EXPECT_EQ(hub->open_dialog_count, 0);
    step(1);
    EXPECT_FALSE(is_open(d, layer));
}

TEST_F(DialogBuyMagicTest, WithoutAListenerTheCloseButtonClosesTheDialog) {
    DialogBuyMagic* d = open("same", 2000, nullptr);
    eng::RefPtr<DialogBuyMagic> keep(d);
    step(2);
    press(d, "button_buy");
    EXPECT_EQ(items().coins, 500);  // buying needs no listener
    press(d, "button_close");
    step(1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

// A stand-in for the front end's top bar: a layer with a lower part.
struct MadeBar {
    eng::Layer* host = nullptr;
    // Starts at a value the factory is not expected to receive, so the check for 99 cannot pass by
    // accident.
    int z = -1;
    // A non-null marker that is only compared, never dereferenced. As the expected listener is
    // null, a null default would hide a factory that was never called.
    DialogListener* listener = reinterpret_cast<DialogListener*>(1);
    eng::Node* bar = nullptr;
};

TEST_F(DialogBuyMagicTest, CarriesTheCoinBarWithoutItsLowerPart) {
    // Gives the baseline: without a factory the dialog has a single child.
    EXPECT_EQ(DialogBuyMagic::make(layer, 900, layer)->child_count(), 1u);  // no factory: no bar

    MadeBar made;
    // The factory itself adds the bar to the host and returns it. The bar has no name given here,
    // so the name checked below must come from the code that called the factory.
    EmbeddedTopBar::set_factory([&made](eng::Layer* host, int z, DialogListener* listener) -> eng::Node* {
        eng::Layer* bar = eng::Layer::make();
        bar->add_child(eng::Node::make(), 0, std::string(EmbeddedTopBar::kOtherPart));
        host->add_child(bar, z);
        made = {host, z, listener, bar};
        return bar;
    });
    DialogBuyMagic* d = open("hammer", 100, layer);
    EXPECT_EQ(made.host, d);
    EXPECT_EQ(made.z, 99);
    // The bar gets no listener although the dialog was opened with one, so the bar is not wired to
    // the dialog's listener.
    EXPECT_EQ(made.listener, nullptr);
    ASSERT_NE(made.bar, nullptr);
    EXPECT_EQ(made.bar->name(), "panel_tov_coin");
    EXPECT_FALSE(TUI::of_find_by_name(made.bar, "node_other")->visible());
}

}  // namespace
