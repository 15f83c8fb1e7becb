// The award dialog: what it reads from the award text and shows, what it grants, the box
// that waits for a touch, and a single report however often it is pressed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Files.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogAward.h"
#include "tests/scene/SceneDialogFixture.h"

namespace {

using scenetest::Report;

// The shipped layout's row: gift k at x = 160 k in the row, the row at x 0 and scale 1.
constexpr float kGiftSpacing = 160;

// Defaulted equality lets a test compare a whole row of gifts in one step. A gift with no visible
// icon is still a gift: it compares as an empty icon name plus its label.
struct ShownGift {
    std::string icon;  // the visible icon child, "" when none is
    std::string label;
    bool operator==(const ShownGift&) const = default;
};

// The test library finds this operator by argument-dependent lookup, so a failed comparison prints
// "icon_hammer X2" instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ShownGift& s) { return os << s.icon << " " << s.label; }

class DialogAwardTest : public scenetest::SceneDialogTest {
protected:
    // The base set-up has to run first, since items() is used right after it. The 40 coins are
    // also saved, so memory and the saved holdings start equal and a dialog that grants nothing
    // must leave both at 40.
    void SetUp() override {
        SceneDialogTest::SetUp();
        items().coins = 40;
        items().of_save();
    }
    // The award text travels through the hub, so it must be set before make() runs.
    DialogAward* open(const std::string& message, DialogListener* listener) {
        hub->message = message;
        return DialogAward::make(layer, 999, listener);
    }
    // Slots are read in index order, so the result also checks the order of the gifts. A missing
    // or hidden slot is skipped, but a visible one must have its icon node and both labels, as
    // these lookups are not checked for null.
    static std::vector<ShownGift> shown(DialogAward* d) {
        std::vector<ShownGift> out;
        for (int k = 0; k < DialogAward::kGiftSlots; ++k) {
            eng::Node* gift = TUI::of_find_by_name(d, "node_gift" + std::to_string(k));
            if (gift == nullptr || !gift->visible()) continue;
            ShownGift s;
            // The names of all visible icons are joined. If two icons were visible in one slot,
            // the result would match no expected name, so this also proves that at most one shows.
            for (eng::Node* icon : TUI::of_find_by_name(gift, "node_icon")->children())
                if (icon->visible()) s.icon += icon->name();
            s.label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(gift, "label_count"))->text();
            EXPECT_FALSE(TUI::of_find_by_name(gift, "label_count_left")->visible());
            out.push_back(s);
        }
        return out;
    }
    static skel::SkeletonNode* box(DialogAward* d) {
        return eng::as<skel::SkeletonNode>(TUI::of_find_by_name(d, DialogAward::kGiftBoxName));
    }
};

// Builds n equal entries without a trailing separator: entries(2) is
// "coin_little,1;coin_little,1". Each entry is worth one coin, so n entries grant n coins even
// when fewer are shown.
std::string entries(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? ";" : "") + std::string("coin_little,1");
    return text;
}

TEST_F(DialogAwardTest, AwardTextTable) {
    struct Case {
        std::string message;
        bool box_waits;
        std::vector<ShownGift> gifts;  // when empty, only the count is compared
        // Compared with the visible slots and with the dialog's own shown_gifts, so the two cannot
        // drift apart.
        std::size_t gift_count;
        float row_scale;
        float row_x;
        // Read only when at least one gift is shown; rows without gifts carry 0 here. In the table
        // it is 0.7 when the first gift is a coin and 1.0 otherwise.
        float first_label_scale;
        // An increase over what was held just before the row, not a total, because the holdings
        // carry over from row to row.
        std::int64_t coins_granted;
        std::int64_t hammers_granted;
    };
    // The row is moved left by half its width so the gifts stay centred: x = -(n - 1) * 160 *
    // scale / 2. Two gifts at scale 2 give -160, three at 1.8 give -288, and ten at 1.0 give -720.
    // The scale shrinks as the count grows: 2.0 up to two gifts, 1.8 for three, 1.2 for six, 1.0
    // from seven on.
    const std::vector<Case> cases = {
        {"NEED_BOX_TOUCH:ONLY_SHOW:coin_big,500;hammer,2", true,
         {{"icon_coin_big", "X500"}, {"icon_hammer", "X2"}}, 2, 2.0f, -160, 0.7f, 0, 0},
        {"NEED_BOX_TOUCH:coin_little,5;hammer,1", true,
         {{"icon_coin_little", "X5"}, {"icon_hammer", "X1"}}, 2, 2.0f, -160, 0.7f, 5, 1},
        {"ONLY_SHOW:coin_big,30", false, {{"icon_coin_big", "X30"}}, 1, 2.0f, 0, 0.7f, 0, 0},
        {"coin_big,30", false, {{"icon_coin_big", "X30"}}, 1, 2.0f, 0, 0.7f, 30, 0},
        {"hammer,2;bomb,1", false, {{"icon_hammer", "X2"}, {"icon_bomb", "X1"}}, 2, 2.0f, -160, 1.0f, 0, 2},
        // The other order is not the touch form: the rest is read as entries, and its first
        // entry's name is no award name, so its gift shows a count without an icon.
        {"ONLY_SHOW:NEED_BOX_TOUCH:coin_big,30", false, {{"", "X30"}}, 1, 2.0f, 0, 1.0f, 0, 0},
        {"", false, {}, 0, 2.0f, 0, 0, 0, 0},
        {"NEED_BOX_TOUCH:", true, {}, 0, 2.0f, 0, 0, 0, 0},
        // No count, two commas, empty entries: nothing shown, nothing granted.
        {"hammer;bomb,1,2;;coin_big", false, {}, 0, 2.0f, 0, 0, 0, 0},
        {"life_unlimited,2", false, {{"icon_life_unlimited", "X2h"}}, 1, 2.0f, 0, 1.0f, 0, 0},
        {"coin_big,1;hammer,1;same,1", false, {}, 3, 1.8f, -2 * kGiftSpacing * 1.8f / 2, 0.7f, 1, 1},
        {entries(6), false, {}, 6, 1.2f, -5 * kGiftSpacing * 1.2f / 2, 0.7f, 6, 0},
        {entries(7), false, {}, 7, 1.0f, -6 * kGiftSpacing / 2, 0.7f, 7, 0},
        // Ten slots: the eleventh entry is granted but not shown.
        {entries(11), false, {}, 10, 1.0f, -9 * kGiftSpacing / 2, 0.7f, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::int64_t coins = items().coins, hammers = owned("hammer");
        DialogAward* d = open(c.message, layer);
        ASSERT_NE(d, nullptr);
        // The text is used up on reading, so a dialog opened later does not find this award again.
        EXPECT_EQ(hub->message, "");
        // Without the touch form the box has already opened by the time make() returns.
        EXPECT_EQ(d->opened, !c.box_waits);

        const std::vector<ShownGift> gifts = shown(d);
        EXPECT_EQ(gifts.size(), c.gift_count);
        EXPECT_EQ(d->shown_gifts.size(), c.gift_count);
        if (!c.gifts.empty()) {
            EXPECT_EQ(gifts, c.gifts);
        }
        eng::Node* row = TUI::of_find_by_name(d, "node_gifts");
        EXPECT_FLOAT_EQ(row->scale(), c.row_scale);
        // A tolerance is used because the position is a product of floats such as 160 * 1.8, which
        // need not round the same way in the dialog.
        EXPECT_NEAR(row->x(), c.row_x, 1e-3);
        if (c.gift_count > 0) {
            EXPECT_FLOAT_EQ(TUI::of_find_by_name(d->shown_gifts[0], "label_count")->scale(), c.first_label_scale);
        }

        // Granted at creation, and saved.
        EXPECT_EQ(items().coins, coins + c.coins_granted);
        EXPECT_EQ(owned("hammer"), hammers + c.hammers_granted);
        EXPECT_EQ(saved_holdings()->coins, coins + c.coins_granted);
        EXPECT_EQ(saved_holdings()->of_get_magic("hammer")->count, hammers + c.hammers_granted);

        d->remove_from_parent(true);
    }
}

// The show-only dialog must come first. Once unlimited lives have been granted, the holdings could
// no longer tell whether that dialog had granted them too.
TEST_F(DialogAwardTest, UnlimitedLivesAreGrantedByTheDialogOnly) {
    open("ONLY_SHOW:life_unlimited,2", layer);
    EXPECT_FALSE(items().is_life_unlimited());
    open("life_unlimited,2", layer);
    EXPECT_TRUE(items().is_life_unlimited());
    EXPECT_TRUE(saved_holdings()->is_life_unlimited());
}

TEST_F(DialogAwardTest, TheTouchFormOpensTheBoxOnTheFirstPressAndReportsOnTheSecond) {
    DialogAward* d = open("NEED_BOX_TOUCH:ONLY_SHOW:coin_big,500;hammer,2", layer);
    // The dialog leaves its parent before the test ends. This reference keeps the object alive, so
    // the later comparisons with d stay valid.
    eng::RefPtr<DialogAward> keep(d);
    // The box arrives and jumps; the opening plays to frame 30.
    ASSERT_NE(box(d), nullptr);
    EXPECT_TRUE(box(d)->visible());
    EXPECT_EQ(box(d)->current_animation(0), "act_enter");
    EXPECT_EQ(box(d)->queued(0), (std::vector<std::string>{"act_jump"}));
    EXPECT_EQ(timeline_of(d->root_node)->end_frame(), 30);
    EXPECT_EQ(eng::audio().effect_paths(),
              (std::vector<std::string>{DialogAward::kSoundBoxEnter, DialogBase::kOpenSound}));
    step(2);
    EXPECT_EQ(box(d)->current_animation(0), "act_jump");

    press(d, "button_close");
    EXPECT_TRUE(d->opened);
    eng::ui::Timeline* t = timeline_of(d->root_node);
    ASSERT_NE(t, nullptr);
    // A single running action proves that the box opening replaced the first timeline; two
    // timelines running together would both drive the same nodes.
    EXPECT_EQ(d->root_node->running_action_count(), 1u);
    EXPECT_EQ((std::pair{t->start_frame(), t->end_frame()}), (std::pair{50, 90}));
    EXPECT_EQ(box(d)->current_animation(0), "act_exit");
    EXPECT_EQ(count_named(d, "eff_lihe"), 1);
    EXPECT_EQ(eng::audio().effect_paths().back(), DialogAward::kSoundBoxOpen);
    // Opening the box is not a report: a full second passes and the listener has still heard
    // nothing.
    step(1);
    EXPECT_TRUE(layer->reports.empty());
    EXPECT_EQ(count_named(d, "eff_lihe"), 0);  // the effect removed itself

    // Three quick presses: one report, 0.01 s later.
    press(d, "button_close");
    press(d, "button_close");
    press(d, "button_close");
    EXPECT_TRUE(layer->reports.empty());
    step(0.02);
    // A press after the report has gone out must not start a second one either, so the guard has
    // to outlast the delay.
    press(d, "button_close");
    step(0.02);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_AWARD_DONE}}));
    step(1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

// Here the box opens while the dialog is being created. That is why its sound comes before the
// dialog's opening sound, and why a single press is enough to report.
TEST_F(DialogAwardTest, WithoutTheTouchFormTheBoxOpensAtOnceAndOnePressReports) {
    DialogAward* d = open("coin_big,30", layer);
    eng::RefPtr<DialogAward> keep(d);
    EXPECT_FALSE(box(d)->visible());
    EXPECT_EQ(box(d)->current_animation(0), "act_exit");
    eng::ui::Timeline* t = timeline_of(d->root_node);
    EXPECT_EQ(d->root_node->running_action_count(), 1u);  // the opening was replaced
    EXPECT_EQ((std::pair{t->start_frame(), t->end_frame()}), (std::pair{50, 90}));
    EXPECT_EQ(count_named(d, "eff_lihe"), 1);
    EXPECT_EQ(eng::audio().effect_paths(),
              (std::vector<std::string>{DialogAward::kSoundBoxOpen, DialogBase::kOpenSound}));

    press(d, "button_close");
    step(0.02);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_AWARD_DONE}}));
}

// With nobody to report to, the press closes the dialog. The second press would take the open
// count to -1 if closing were not guarded, and the last check shows that removal does not lower
// the count again.
TEST_F(DialogAwardTest, WithoutAListenerTheDialogClosesItself) {
    DialogAward* d = open("coin_big,30", nullptr);
    eng::RefPtr<DialogAward> keep(d);
    press(d, "button_close");
    press(d, "button_close");
    step(0.02);
    EXPECT_EQ(hub->open_dialog_count, 0);
    EXPECT_TRUE(is_open(d, layer));  // the closing frames play
    step(1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

// The touch prefix has to come before the show-only prefix, because the reader does not accept the
// other order. The stored award_text has the prefixes stripped.
TEST_F(DialogAwardTest, OpenWritesTheMessageForTheOpener) {
    EXPECT_EQ(DialogAward::of_award_message("coin_big,5", DialogAward::Grant::already_granted,
                                            DialogAward::Box::needs_touch),
              "NEED_BOX_TOUCH:ONLY_SHOW:coin_big,5");
    EXPECT_EQ(DialogAward::of_award_message("coin_big,5", DialogAward::Grant::by_dialog,
                                            DialogAward::Box::opens_at_once),
              "coin_big,5");
    DialogAward* d = DialogAward::open(layer, 999, layer, "hammer,2", DialogAward::Grant::by_dialog,
                                       DialogAward::Box::needs_touch);
    EXPECT_FALSE(d->opened);
    EXPECT_EQ(d->award_text, "hammer,2");
    EXPECT_EQ(owned("hammer"), 3);
    EXPECT_EQ(d->local_z(), 999);
}

// Only the test's own asset folder is searched, so the layout is not found. With no button to
// press, the dialog must report by itself or the listener would wait forever; the award still goes
// through, 40 + 30 = 70 coins.
TEST_F(DialogAwardTest, AMissingLayoutStillGrantsAndReports) {
    eng::files::set_asset_roots({assets_});
    DialogAward* d = open("coin_big,30", layer);
    ASSERT_NE(d, nullptr);
    eng::RefPtr<DialogAward> keep(d);
    EXPECT_EQ(d->root_node, nullptr);
    EXPECT_EQ(items().coins, 70);
    step(0.02);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_AWARD_DONE}}));
    EXPECT_FALSE(is_open(d, layer));
}

}  // namespace
