// The continue dialog: its prices over the opening count and what was bought before, the
// fail reason's title and icon, paying (just enough and one coin short), the continue that
// goes on 0.5 s after the payment with its gift, every button dead once something is under
// way, giving up through the treasure warning, the free-coins video, and a continue bought,
// played on and lost again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogAward.h"
#include "scene/DialogContinue.h"
#include "tests/scene/LevelDialogFixture.h"

namespace {

using scenetest::Report;
using scenetest::WarningOpened;

// The busy test presses all of these in this order after a first action, so a new button that can
// start something belongs here too.
const std::vector<std::string> kButtons = {"button_goon_coin", "button_jump", "button_freecoins", "button_close"};
// Title and icon alternate, one pair for each fail reason. The expected strings in the reason
// table follow this order, so reordering the list breaks them.
const std::vector<std::string> kReasonNodes = {"sp_title_outmove", "sp_coin_5m", "sp_title_outtime",
                                               "sp_coin_20s", "sp_title_bug_escape", "sp_coin_killbug"};

class DialogContinueTest : public scenetest::LevelDialogTest {
protected:
    // Everything the dialog reads at creation is set before make(): the coins, the opening count
    // and the fail reason. A null listener stands for the layer, so this helper cannot open a
    // dialog without a listener.
    DialogContinue* open(int continue_count, std::int64_t coins, const std::string& reason = "fail_moves_out",
                         DialogListener* listener = nullptr) {
        items().coins = coins;
        items().of_save();
        hub->continue_count = continue_count;
        hub->message = reason;
        DialogContinue* d = DialogContinue::make(layer, 998, listener != nullptr ? listener : layer);
        step(2);  // the opening has played
        return d;
    }
    // The label is searched inside its button, not in the whole dialog, so a label of the same
    // name elsewhere cannot be picked up.
    static std::string label(eng::Node* root, const std::string& button, const std::string& name) {
        return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(TUI::of_find_by_name(root, button), name))->text();
    }
    static bool shown(eng::Node* root, const std::string& name) { return TUI::of_find_by_name(root, name)->visible(); }
    // Looks only at direct children, so the award must be attached to the dialog itself. Returns
    // null when there is none.
    static DialogAward* award_on(DialogContinue* d) {
        for (eng::Node* child : d->children())
            if (auto* award = dynamic_cast<DialogAward*>(child)) return award;
        return nullptr;
    }
};

TEST_F(DialogContinueTest, PriceTable) {
    struct Case {
        int continue_count;
        std::string continue_file, jump_file;  // "" for no file
        std::int64_t continue_price, jump_price;
        bool gift;
    };
    // The files matter only for the first opening: a continue goes from 600 to 900 and a jump from
    // 1500 to 1800, each by its own file. From the second opening on the count alone decides, 1200
    // and 2400, then 1500 and 3000. A count of 0 is priced like 1, and 9 like 3. The gift starts
    // with the second opening.
    const Case cases[] = {
        {1, "", "", 600, 1500, false},
        {0, "", "", 600, 1500, false},
        {1, "true", "", 900, 1500, false},
        {1, "", "x", 600, 1800, false},  // any text counts as bought before
        {1, "true", "true", 900, 1800, false},
        {2, "", "", 1200, 2400, true},
        {2, "true", "true", 1200, 2400, true},
        {3, "", "", 1500, 3000, true},
        {9, "true", "", 1500, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opening " + std::to_string(c.continue_count) + " files '" + c.continue_file + "' '" +
                     c.jump_file + "'");
        // Both files are written for each row, even when empty; otherwise a purchase noted by an
        // earlier row would raise this row's price.
        write_storage(DialogContinue::kContinueBoughtFile, c.continue_file);
        write_storage(DialogContinue::kJumpBoughtFile, c.jump_file);
        // Opened with no coins at all: prices and gift do not depend on what the player can pay.
        DialogContinue* d = open(c.continue_count, 0);
        EXPECT_EQ(d->continue_price, c.continue_price);
        EXPECT_EQ(d->jump_price, c.jump_price);
        EXPECT_EQ(d->gift, c.gift ? "goon_bomb" : "");
        EXPECT_EQ(label(d, "button_goon_coin", "label_continue_price"), std::to_string(c.continue_price));
        EXPECT_EQ(label(d, "button_jump", "label_jump_price"), std::to_string(c.jump_price));
        EXPECT_EQ(shown(d, "goon_bomb_gift"), c.gift);
        EXPECT_FALSE(shown(d, "button_goon_video"));
        EXPECT_TRUE(shown(d, "button_goon_coin"));
        d->remove_from_parent(true);
    }
}

TEST_F(DialogContinueTest, TheFailReasonChoosesTitleAndIcon) {
    struct Case {
        std::string reason;
        std::string shown;  // the reason nodes shown, in kReasonNodes order
    };
    // An unknown or empty reason shows no title and no icon, and does not fall back to one of the
    // known pairs.
    const Case cases[] = {
        {"fail_moves_out", "sp_title_outmove sp_coin_5m "},
        {"fail_time_out", "sp_title_outtime sp_coin_20s "},
        {"fail_bug_escape", "sp_title_bug_escape sp_coin_killbug "},
        {"fail_something_else", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        DialogContinue* d = open(1, 0, c.reason);
        std::string out;
        for (const std::string& name : kReasonNodes)
            if (shown(d, name)) out += name + " ";
        EXPECT_EQ(out, c.shown);
        EXPECT_EQ(hub->message, c.reason);  // the reason stays
        d->remove_from_parent(true);
    }
}

TEST_F(DialogContinueTest, PaymentTable) {
    struct Case {
        std::string button;
        int continue_count;
        std::int64_t coins;
        bool paid;
        // Checked only in paid rows; in the refused ones it just fills the column.
        DialogAction reported;
        // Zero means that the report has already arrived when the press returns, as it does for
        // the jump.
        double delay;         // seconds from the press to the report
        // A continue replaces the fail reason with the name of its gift, or with an empty text
        // when there is none. A jump and a refused payment leave the reason in place.
        std::string message;  // the hub's message after the report
    };
    // Each price is tried with exactly enough coins or one coin short. On the second opening 1200
    // coins pay for the continue and leave 0; on the third, 1499 do not reach 1500.
    const Case cases[] = {
        {"button_goon_coin", 1, 600, true, ACTION_CONTINUE_GO, 0.5, ""},
        {"button_goon_coin", 1, 599, false, ACTION_CONTINUE_GO, 0, "fail_moves_out"},
        {"button_goon_coin", 2, 1200, true, ACTION_CONTINUE_GO, 0.5, "goon_bomb"},
        {"button_goon_coin", 3, 1499, false, ACTION_CONTINUE_GO, 0, "fail_moves_out"},
        {"button_jump", 1, 1500, true, ACTION_CONTINUE_JUMP, 0, "fail_moves_out"},
        {"button_jump", 1, 1499, false, ACTION_CONTINUE_JUMP, 0, "fail_moves_out"},
        {"button_jump", 3, 3000, true, ACTION_CONTINUE_JUMP, 0, "fail_moves_out"},
    };
    for (const Case& c : cases) {
        const bool coin = c.button == "button_goon_coin";
        SCOPED_TRACE(c.button + " opening " + std::to_string(c.continue_count) + " with " + std::to_string(c.coins));
        // A paid row leaves "true" in its file, which would raise the price of the next first
        // opening from 600 to 900 and make its 600 coins too few.
        write_storage(DialogContinue::kContinueBoughtFile, "");
        write_storage(DialogContinue::kJumpBoughtFile, "");
        layer->reports.clear();
        DialogContinue* d = open(c.continue_count, c.coins);
        eng::RefPtr<DialogContinue> keep(d);
        // Read before the press, so the amount taken is compared with the price that was on offer.
        const std::int64_t price = coin ? d->continue_price : d->jump_price;
        // Cleared after opening, because opening the dialog can send records too and the refused
        // rows expect the click to be the only one.
        java->clear_calls();
        press(d, c.button);

        const std::string what = coin ? "coin" : "jump";
        if (!c.paid) {
            // Too few coins: the click is tracked and nothing else happens.
            EXPECT_EQ(tracked(), (std::vector<std::string>{"function_event:n_event_goon_" + what + "_click"}));
            EXPECT_EQ(items().coins, c.coins);
            // A refused press must not leave the dialog busy, or the player could no longer choose
            // another button.
            EXPECT_FALSE(d->busy);
            step(1);
            EXPECT_TRUE(layer->reports.empty());
            EXPECT_EQ(read_storage(coin ? DialogContinue::kContinueBoughtFile : DialogContinue::kJumpBoughtFile), "");
            d->remove_from_parent(true);
            continue;
        }
        EXPECT_EQ(items().coins, c.coins - price);
        EXPECT_EQ(saved_holdings()->coins, c.coins - price);
        EXPECT_EQ(read_storage(coin ? DialogContinue::kContinueBoughtFile : DialogContinue::kJumpBoughtFile), "true");
        const std::vector<std::string> records = tracked();
        // The click is recorded first, before the outcome is known, so paid and refused presses
        // both begin with the same record.
        EXPECT_EQ(records.front(), "function_event:n_event_goon_" + what + "_click");
        EXPECT_TRUE(contains(records, "function_event:n_event_goon_" + what + "_done"));
        EXPECT_TRUE(contains(records, "money1_use"));
        EXPECT_TRUE(contains(records, "tool_use"));
        EXPECT_TRUE(d->busy);
        if (c.delay > 0) {
            // Brackets the delay from both sides: nothing has come after 0.45 s, and the report is
            // there after 0.55 s.
            step(c.delay - 0.05);
            EXPECT_TRUE(layer->reports.empty());
            step(0.1);
        }
        EXPECT_EQ(layer->reports, (std::vector<Report>{{d, c.reported}}));
        EXPECT_EQ(hub->message, c.message);
        EXPECT_EQ(items().continue_wait, 0);
        EXPECT_EQ(saved_holdings()->continue_wait, 0);
        step(1);
        EXPECT_FALSE(is_open(d, layer));
    }
}

TEST_F(DialogContinueTest, BusyBlocksEveryButton) {
    // Makes a video available, so that the free-coins button is offered and its silence later is
    // due to the dialog being busy.
    java->answer_long("of_vedio_can_play", 1);
    for (const char* first : {"button_goon_coin", "button_jump", "button_close"}) {
        SCOPED_TRACE(first);
        // The listener does not close the dialog here, so the other buttons stay pressable.
        struct Recorder : DialogListener {
            void doDialogAction(DialogBase*, DialogAction action) override { actions.push_back(action); }
            std::vector<DialogAction> actions;
        } recorder;
        DialogContinue* d = open(1, 10000, "fail_moves_out", &recorder);
        press(d, first);
        // One second covers the 0.5 s delay of the paid continue, so each of the three first
        // presses has reported by now.
        step(1);
        ASSERT_EQ(recorder.actions.size(), 1u);
        // Taken after the first action, since the continue and the jump have already spent coins;
        // only a second payment would change it.
        const std::int64_t coins = items().coins;
        java->clear_calls();
        for (const std::string& button : kButtons) press(d, button);
        step(1);
        EXPECT_EQ(recorder.actions.size(), 1u);
        EXPECT_EQ(items().coins, coins);
        EXPECT_EQ(java->count("of_vedio_play"), 0u);
        EXPECT_TRUE(tracked().empty());
        // The recorder lives only for this round, so the dialog that points to it is removed
        // before the round ends.
        d->remove_from_parent(true);
    }
}

TEST_F(DialogContinueTest, GivingUpAsksFirstWhileAStreakRuns) {
    struct Case {
        int streak;
        bool registered;
        bool warns;
    };
    // The warning needs both a running streak and a registered opener. With a streak of 4 but
    // nothing registered, the dialog gives up at once and is not left waiting for an answer.
    const Case cases[] = {{0, true, false}, {1, true, true}, {4, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak) + (c.registered ? "" : " unregistered"));
        event_dialogs() = {};
        warnings.clear();
        layer->reports.clear();
        if (c.registered) register_treasure_exit();
        // Ends the streak of the previous row, so that a row with streak 0 really starts without
        // one.
        hub->treasure_streak->of_fail();
        hub->treasure_streak->end_time = 0;
        if (c.streak > 0) start_streak(c.streak);
        DialogContinue* d = open(1, 0);
        eng::RefPtr<DialogContinue> keep(d);
        press(d, "button_close");
        if (!c.warns) {
            EXPECT_TRUE(warnings.empty());
            EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_CONTINUE_GIVE_UP}}));
            continue;
        }
        // The answer goes to the dialog, not to the layer: the layer hears nothing until the
        // player has decided.
        EXPECT_EQ(warnings, (std::vector<WarningOpened>{{d, 999, d}}));
        EXPECT_TRUE(layer->reports.empty());
        // Stay: the warning goes, the dialog stays usable and asks again.
        step(1);
        press(warning, "button_no");
        EXPECT_TRUE(layer->reports.empty());
        // Staying has to clear the busy state; otherwise every button, closing included, would be
        // dead from here on.
        EXPECT_FALSE(d->busy);
        EXPECT_TRUE(shown(d, "dialog_continue_csb"));
        step(1);
        press(d, "button_close");
        ASSERT_EQ(warnings.size(), 2u);
        // Leave anyway: the dialog hides and gives up.
        step(1);
        press(warning, "button_yes");
        // The dialog's content is hidden as soon as the player chooses to leave, while the dialog
        // node itself goes later.
        EXPECT_FALSE(shown(d, "dialog_continue_csb"));
        EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_CONTINUE_GIVE_UP}}));
        step(1);
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

TEST_F(DialogContinueTest, FreeCoinsVideo) {
    struct Case {
        std::string name;
        int answer_during_call;  // the video state the Java part reports during the call; 1 keeps playing
        double wait;
        bool rewarded;
    };
    // A video that never ends counts as watched after 30 s, so a lost answer does not cost the
    // player the coins: at 29 s nothing has been granted, at 31 s it has. An end without reward
    // grants nothing.
    const Case cases[] = {
        {"watched", PlayerItems::kVideoRewarded, 0.1, true},
        {"ended without reward", PlayerItems::kVideoEndedWithoutReward, 1, false},
        {"still playing after 30 s", PlayerItems::kVideoPlaying, 31, true},
        {"still playing at 29 s", PlayerItems::kVideoPlaying, 29, false},
    };
    java->answer_long("of_vedio_can_play", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        java->clear_calls();
        // The state changes inside the Java call, before it returns to the dialog. A dialog that
        // set the playing state only after the call would overwrite this answer and miss the
        // reward.
        java->on_call("of_vedio_play", [&c](const eng::java::JavaCall&) { g->player_items->video_state = c.answer_during_call; });
        DialogContinue* d = open(1, 100);
        EXPECT_TRUE(shown(d, "button_freecoins"));
        EXPECT_TRUE(contains(tracked(), "function_event:n_video_goon_freecoin_show"));
        press(d, "button_freecoins");
        // The button goes away at the press, before the video has ended, so a second video cannot
        // be started meanwhile.
        EXPECT_FALSE(shown(d, "button_freecoins"));
        EXPECT_EQ(java->last("of_vedio_play").text, "n_video_goon_freecoin");
        step(c.wait);
        // 130 and not 160: the coins are granted once, even though an award dialog for the same 30
        // coins opens as well.
        EXPECT_EQ(items().coins, c.rewarded ? 130 : 100);
        EXPECT_EQ(saved_holdings()->coins, c.rewarded ? 130 : 100);
        DialogAward* award = award_on(d);
        ASSERT_EQ(award != nullptr, c.rewarded);
        if (award != nullptr) {
            EXPECT_EQ(award->award_text, "coin_big,30");
            // Without a listener the award dialog closes itself, and its end is not mistaken for
            // an action of this dialog.
            EXPECT_EQ(award->listener, nullptr);
            EXPECT_EQ(award->local_z(), 999);
        }
        EXPECT_EQ(layer->reports, std::vector<Report>{});  // the dialog stays open
        d->remove_from_parent(true);
    }
    // No video to play: no button.
    java->answer_long("of_vedio_can_play", 0);
    DialogContinue* d = open(1, 100);
    EXPECT_FALSE(shown(d, "button_freecoins"));
}

// Follows the price through several losses: 600 at first, then 1200 and 1500 by the opening count.
// Back at the first opening, the continue costs 900 because one was bought before, while the jump
// stays at 1500 because none ever was.
TEST_F(DialogContinueTest, AContinueBoughtPlayedOnAndLostAgainOffersTheNextPrice) {
    items().coins = 10000;
    DialogContinue* first = open(1, 10000, "fail_moves_out");
    EXPECT_EQ(first->continue_price, 600);
    press(first, "button_goon_coin");
    step(0.6);
    ASSERT_EQ(layer->reports, (std::vector<Report>{{first, ACTION_CONTINUE_GO}}));
    // The first continue has no gift, so the old fail reason is cleared and nothing is put in its
    // place.
    EXPECT_EQ(hub->message, "");

    // Played on and lost again: the board counts the second opening.
    step(2);
    DialogContinue* second = open(2, items().coins, "fail_time_out");
    EXPECT_EQ(second->continue_price, 1200);
    EXPECT_EQ(second->jump_price, 2400);
    EXPECT_TRUE(shown(second, "goon_bomb_gift"));
    EXPECT_TRUE(shown(second, "sp_title_outtime"));
    press(second, "button_goon_coin");
    step(0.6);
    EXPECT_EQ(layer->reports.back(), (Report{second, ACTION_CONTINUE_GO}));
    EXPECT_EQ(hub->message, "goon_bomb");
    // Both payments come from one purse: 10000 - 600 - 1200 leaves 8200 coins.
    EXPECT_EQ(items().coins, 10000 - 600 - 1200);

    step(2);
    DialogContinue* third = open(3, items().coins);
    EXPECT_EQ(third->continue_price, 1500);
    third->remove_from_parent(true);
    // The first opening of a later level: a continue was bought before.
    DialogContinue* later = open(1, items().coins);
    EXPECT_EQ(later->continue_price, 900);
    EXPECT_EQ(later->jump_price, 1500);
}

// Does not use open(), which steps two seconds: the report would already be in by then. It must
// not come during make(), when the caller has no pointer to the dialog yet, but on a later step,
// and no coins are taken.
TEST_F(DialogContinueTest, ABrokenLayoutGivesUpByItself) {
    write_asset(std::string(DialogContinue::kLayout) + ".json", "[]");
    items().coins = 5000;
    hub->continue_count = 1;
    DialogContinue* d = DialogContinue::make(layer, 998, layer);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(layer->reports.empty());
    step(0.1);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_CONTINUE_GIVE_UP}}));
    EXPECT_EQ(items().coins, 5000);
}

}  // namespace
