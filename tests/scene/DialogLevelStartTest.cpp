// The level-start dialog: play with and without a life, the booster taps and a purchase, the
// suggestion by failure count, the start-gift video, the treasure button by tier and the
// streak offer, the snowman panel through the event seam, the target preview, and one answer
// however often play is asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MagicTool.h"
#include "events/SnowmanEvent.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/DialogBuyLife.h"
#include "scene/DialogBuyMagic.h"
#include "scene/DialogLevelStart.h"
#include "tests/scene/LevelDialogFixture.h"

namespace {

// The front end's snowman panel as the seam sees it: every call noted in a shared log, a
// root node of its own on the owner.
class FakeSnowmanPanel : public SnowmanPanel {
public:
    // The log is held by reference and the destructor still writes to it, so the vector passed in
    // has to outlive the panel. The owner gets the root as a child, while root_ keeps a reference
    // of its own.
    FakeSnowmanPanel(eng::Layer* owner, std::vector<std::string>& log) : log_(log) {
        root_ = eng::make_ref<eng::Node>();
        root_->set_name("fake_snowman_panel");
        owner->add_child(root_.get(), 960);
        // A timed step of the panel's own, which the dialog must stop.
        root_->run_action(eng::repeat_forever(eng::delay(1)));
    }
    // The entry marks the moment of destruction, so a test can tell a panel that slid out and then
    // went from one that went at once.
    ~FakeSnowmanPanel() override { log_.push_back("deleted"); }
    // A call with stage 4 and animate false is noted as "stage 4 at once", the form the expected
    // logs are written in.
    void of_set_stage(int stage, bool animate) override {
        log_.push_back("stage " + std::to_string(stage) + (animate ? " animated" : " at once"));
    }
    // The constructor starts an endless action on the root, so an empty action list here means
    // that somebody stopped it before asking the panel to hide. Only then does the entry read
    // "hide (stopped)".
    void of_play_hide() override {
        log_.push_back(std::string("hide") + (root_->running_actions().empty() ? " (stopped)" : ""));
    }
    eng::Node* root() const override { return root_.get(); }

private:
    std::vector<std::string>& log_;
    eng::RefPtr<eng::Node> root_;
};

// The hub, the player items and the layer are shared by all cases of a test. The loops therefore
// put back by hand what a case changed before the next one opens its dialog.
class DialogLevelStartTest : public scenetest::LevelDialogTest {
protected:
    // The base set-up comes first because it provides the hub and the items that the following
    // lines fill in. The list is declared with 40 levels, which covers the highest level the tests
    // start, 30.
    void SetUp() override {
        LevelDialogTest::SetUp();
        hub->level_model_id = "001";
        hub->level_list = std::make_unique<LevelList>("001");
        hub->level_list->of_init("[level_count]40[level_count]");
        start_level(12);
        items().lives = 5;
        // A timer that starts now has no refill time behind it, so the five lives stay five until
        // a test changes them.
        items().life_timer_start = now();
        // With two of each booster in stock, a purchase dialog opens only in a test that sets the
        // count to 0 itself.
        for (const char* b : DialogLevelStart::kBoosters) items().of_get_magic(b)->count = 2;
    }

    // Event windows and the life timer are set as offsets from this clock, so the tests depend on
    // no particular date.
    std::int64_t now() const { return eng::clock().wall_seconds(); }

    // The hub's level as of_start leaves it: its number, targets and allowed boosters.
    void start_level(int level, const std::string& text = "[target_s2]30[target_s2]") {
        // One text feeds both the targets and the item settings, so the two always describe the
        // same level. The old LevelTargets object is destroyed here, so call this before the
        // dialog is made and change need_bear only afterwards.
        hub->level = level;
        hub->level_targets = std::make_unique<LevelTargets>(text);
        items().of_set_level_config(text);
    }

    // Without a listener the layer takes the answers, and they can be read from layer->reports.
    // Tests that look at the state right after creation, or at the first tenths of a second, call
    // make themselves, because two seconds have already passed here.
    DialogLevelStart* open(DialogListener* listener = nullptr) {
        DialogLevelStart* d = DialogLevelStart::make(layer, 900, listener != nullptr ? listener : layer);
        step(2);  // the opening has played, the treasure offer's moment has passed
        return d;
    }
    // False means either that no node has this name or that the node is hidden. Where that
    // difference matters, a test has to look up the node itself. No parent is examined here.
    static bool shown(eng::Node* root, const std::string& name) {
        eng::Node* node = TUI::of_find_by_name(root, name);
        return node != nullptr && node->visible();
    }
    static std::string text(eng::Node* root, const std::string& name) {
        auto* label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
        return label != nullptr ? label->text() : "<none>";
    }
    // Only direct children are searched, and the first match wins. A dialog nested deeper gives
    // null.
    template <class T>
    static T* child_of(eng::Node* parent) {
        for (eng::Node* c : parent->children())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Only addresses are compared, so the dialog is not touched. A caller that reads reports after
    // the dialog has closed holds a RefPtr, which also stops a later dialog from getting the same
    // address.
    std::vector<scenetest::Report> reports_of(DialogLevelStart* d) const {
        std::vector<scenetest::Report> out;
        for (const auto& r : layer->reports)
            if (r.dialog == d) out.push_back(r);
        return out;
    }

    // The front end's information dialog: every opening noted.
    void register_treasure_show() {
        // The arguments are noted before the dialog is made, so a test can compare parent, z order
        // and listener exactly. The caller still receives a real dialog.
        event_dialogs().treasure_show = [this](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
            shows.push_back({parent, z, listener});
            return DialogBase::make_dialog<scenetest::FakeTreasureExit>(parent, z, listener);
        };
    }
    void register_snowman_panel() {
        // The first log entry shows which node the panel was made for, judged by the owner's name.
        // The panel then writes to the same log, which gives one sequence from creation to
        // deletion.
        event_dialogs().snowman_panel = [this](eng::Layer* owner) -> std::unique_ptr<SnowmanPanel> {
            panel_log.push_back(owner->name() == DialogLevelStart::kDialogName ? "made on the dialog" : "made elsewhere");
            return std::make_unique<FakeSnowmanPanel>(owner, panel_log);
        };
    }
    // The window opened 100 seconds ago and closes 10000 seconds ahead, so the short steps of a
    // test cannot run out of it.
    void run_snowman(std::int64_t progress) {
        hub->snowman_event->start_time = now() - 100;
        hub->snowman_event->end_time = now() + 10000;
        hub->snowman_event->progress = progress;
    }

    std::vector<scenetest::WarningOpened> shows;
    // Tests compare the whole vector, so the order of the entries counts as well as their
    // presence.
    std::vector<std::string> panel_log;
};

using Reports = std::vector<scenetest::Report>;

TEST_F(DialogLevelStartTest, OpensWithTheLevelAndClosesWithItsAnswer) {
    // A message left over from earlier is planted here, so the empty message expected after
    // opening proves that the dialog cleared it.
    hub->message = "hammer";
    DialogLevelStart* d = open();
    // Closing takes the dialog off the layer. This reference keeps d valid until the reset further
    // down, which then lets the destructor run.
    eng::RefPtr<DialogLevelStart> keep(d);
    EXPECT_EQ(hub->message, "");
    EXPECT_EQ(d->name(), "dialog_select_magic_doing");
    EXPECT_EQ(text(d, "label_level"), "12");
    EXPECT_FALSE(shown(d, "panel_important_show"));
    for (const char* b : DialogLevelStart::kBoosters) {
        MagicTool* tool = items().of_get_magic(b);
        EXPECT_EQ(tool->kind, MagicTool::kKindBeforeLevel) << b;
        EXPECT_EQ(tool->button, TUI::of_find_by_name(d, std::string("node_magic_") + b)) << b;
    }

    press(d, "button_close");
    // The answer is there as soon as the button is pressed, before any time has passed. The dialog
    // itself leaves the layer only during the following step.
    EXPECT_EQ(layer->reports, (Reports{{d, ACTION_START_CLOSED}}));
    step(1);
    EXPECT_FALSE(is_open(d, layer));
    keep.reset();
    // The records no longer point into the dialog that went.
    for (const char* b : DialogLevelStart::kBoosters) EXPECT_EQ(items().of_get_magic(b)->button, nullptr) << b;
}

// Each case presses play once and expects either the answer or the life purchase, never both.
TEST_F(DialogLevelStartTest, PlayNeedsALifeOrUnlimitedLives) {
    struct Case {
        const char* what;
        std::int64_t lives;
        bool unlimited;
        bool refill_due;  // a full refill period has passed since the timer started
        bool plays;
    };
    const Case cases[] = {
        {"no life", 0, false, false, false},
        {"no life, but one refilled by time", 0, false, true, true},
        {"two lives", 2, false, false, true},
        {"no life, unlimited lives", 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->reports.clear();
        items().lives = c.lives;
        // Moving the start back by one full life_period makes exactly one life due. With lives at
        // 0, the count has become 1 after the press and the level may be played.
        items().life_timer_start = now() - (c.refill_due ? items().life_period : 0);
        items().unlimited_life_end = c.unlimited ? now() + 3600 : 0;
        DialogLevelStart* d = open();
        eng::RefPtr<DialogLevelStart> keep(d);
        press(d, "button_play");

        EXPECT_EQ(reports_of(d), c.plays ? (Reports{{d, ACTION_PLAY}}) : Reports{});
        DialogBuyLife* purchase = child_of<DialogBuyLife>(d);
        // The purchase appears exactly when play was refused. It has no listener, so its own
        // answer reaches neither this dialog nor the layer.
        EXPECT_EQ(purchase != nullptr, !c.plays);
        if (purchase != nullptr) {
            EXPECT_EQ(purchase->local_z(), 999);
            EXPECT_EQ(purchase->listener, nullptr);
        }
        // Playing does not take the life: the level opening does.
        EXPECT_EQ(items().lives, c.refill_due ? c.lives + 1 : c.lives);
        step(1);
        EXPECT_EQ(is_open(d, layer), !c.plays);
        // Where play was accepted the dialog has already left the layer, and the call is still
        // valid because keep holds it. Where it was refused, this line takes the open dialog away
        // before the next case.
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, BoosterTaps) {
    struct Case {
        const char* what;
        const char* level_text;
        std::int64_t owned;
        bool selected_before;
        bool selected_after;
        bool purchase;
        const char* view;  // the booster's visible parts afterwards
    };
    // The case table stores the c_str() pointer of this string, so the string has to live as long
    // as the table.
    const std::string only_same = "[magic_select]beforesame[magic_select]";
    const Case cases[] = {
        {"owned, unselected: selected", "", 2, false, true, false, "selected"},
        {"selected: unselected", "", 2, true, false, false, "count 2"},
        {"none owned: the purchase opens", "", 0, false, false, true, "add"},
        {"selected with none owned: unselected", "", 0, true, false, false, "add"},
        {"not allowed before this level: nothing", only_same.c_str(), 2, false, false, false, "lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_level(12, std::string("[target_s2]30[target_s2]") + c.level_text);
        MagicTool* tool = items().of_get_magic("beforelineline");
        tool->count = c.owned;
        DialogLevelStart* d = open();
        // The flag is set after opening, so the tap starts from the state in the table whatever
        // opening did to it. The handler is then called directly and not through the touch button.
        tool->selected = c.selected_before;
        d->on_magic("beforelineline");

        EXPECT_EQ(tool->selected, c.selected_after);
        DialogBuyMagic* purchase = child_of<DialogBuyMagic>(d);
        EXPECT_EQ(purchase != nullptr, c.purchase);
        if (purchase != nullptr) {
            EXPECT_EQ(purchase->magic_name, "beforelineline");
            // The booster's name travels to the purchase through hub->message as well. Unlike the
            // life purchase, this one has the dialog as its listener.
            EXPECT_EQ(hub->message, "beforelineline");
            EXPECT_EQ(purchase->local_z(), 990);
            EXPECT_EQ(purchase->listener, d);
        }
        eng::Node* node = tool->button;
        // Later checks overwrite earlier ones, so the order is lock, add, count, selected from
        // strongest to weakest. "selected" therefore also proves that the count frame, the add
        // sign and the lock are hidden.
        std::string view;
        if (shown(node, "node_magic_selected")) view = "selected";
        if (shown(node, "sp_magic_count_frame")) view = "count " + text(node, "label_magic_count");
        if (shown(node, "sp_magic_add")) view = "add";
        if (shown(node, "sp_lock")) view = "lock";
        EXPECT_EQ(view, c.view);
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, APurchaseFromTheDialogRefreshesItsBoosters) {
    MagicTool* tool = items().of_get_magic("beforesame");
    tool->count = 0;
    // The coins have to cover one pack, otherwise the buy button could not raise the count.
    items().coins = 5000;
    DialogLevelStart* d = open();
    press(tool->button, "button_magic_for_touch");
    DialogBuyMagic* purchase = child_of<DialogBuyMagic>(d);
    ASSERT_NE(purchase, nullptr);
    // The purchase gets time to finish opening before its button is pressed.
    step(2);
    press(purchase, "button_buy");
    // The stock was 0, so after one purchase it equals the pack size. The label and the add sign
    // are checked while the purchase is still open, so the refresh does not wait for it to close.
    EXPECT_EQ(tool->count, tool->pack_size);
    EXPECT_FALSE(shown(tool->button, "sp_magic_add"));
    EXPECT_EQ(text(tool->button, "label_magic_count"), std::to_string(tool->pack_size));
    press(purchase, "button_close");
    step(1);
    EXPECT_EQ(child_of<DialogBuyMagic>(d), nullptr);
    EXPECT_FALSE(tool->selected);  // bought, not yet picked
    // Buying and closing the purchase are no answer of the level-start dialog, so the layer has
    // heard nothing.
    EXPECT_TRUE(layer->reports.empty());
}

TEST_F(DialogLevelStartTest, SuggestionAtEveryThirdFailure) {
    struct Case {
        int fail_count;
        int draw;           // rand() % 3 picks the booster
        std::int64_t owned;
        const char* hand_on;  // the booster the hand points at, "" for none
        bool banner;
    };
    // Counts 3, 6 and 9 bring the banner and 4 does not. Zero divides by three as well, yet it
    // brings no suggestion, since nothing has failed.
    const Case cases[] = {
        {3, 0, 2, "beforelineline", true},
        {6, 1, 2, "beforebombbomb", true},
        {9, 2, 0, "", true},  // none of it owned: only the banner
        {4, 0, 2, "", false},
        {0, 0, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fail count " + std::to_string(c.fail_count));
        hub->fail_count = c.fail_count;
        // The script holds a single number, and used() tells how many were drawn. A case without a
        // suggestion must leave it untouched.
        eng::ScriptedRandom random({c.draw});
        for (const char* b : DialogLevelStart::kBoosters) items().of_get_magic(b)->count = c.owned;
        // The dialog is made without open(), because the suggestion has to be in place at creation
        // and two of the hand's three seconds would otherwise be gone.
        DialogLevelStart* d = DialogLevelStart::make(layer, 900, layer);
        EXPECT_EQ(d->hint_done, c.banner);
        EXPECT_EQ(random.used(), c.banner ? 1u : 0u);
        for (const char* b : DialogLevelStart::kBoosters)
            EXPECT_EQ(count_named(items().of_get_magic(b)->button, "csb_hand_click"), b == std::string(c.hand_on) ? 1 : 0)
                << b;
        // The panel goes with the hand and not with the banner. At count 9 with nothing owned, the
        // banner shows while the panel stays hidden.
        EXPECT_EQ(shown(d, "panel_important_show"), *c.hand_on != '\0');
        eng::Node* banner = TUI::of_find_by_name(d, "panel_message_top");
        EXPECT_EQ(banner != nullptr, c.banner);
        if (banner != nullptr) {
            EXPECT_TRUE(shown(banner, "text_tryusemagic"));
        }
        step(3.1);
        EXPECT_EQ(count_named(d, "csb_hand_click"), 0);  // the hand goes after 3 s
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, StartGiftVideoRow) {
    struct Case {
        int level;
        bool can_play;
        bool two_buttons;
    };
    // Both conditions are needed. Level 10 with a video keeps one button, level 11 with a video
    // gets two, and level 11 without a video falls back to one.
    const Case cases[] = {{10, true, false}, {11, true, true}, {11, false, false}, {30, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.can_play ? ", a video" : ", no video"));
        // The recorded calls are emptied first, so an event of an earlier case cannot pass for one
        // of this case.
        java->clear_calls();
        java->answer_long("of_vedio_can_play", c.can_play ? 1 : 0);
        start_level(c.level);
        DialogLevelStart* d = open();
        EXPECT_EQ(shown(d, "node_button_two_pos"), c.two_buttons);
        EXPECT_EQ(shown(d, "node_button_one_pos"), !c.two_buttons);
        // The show event is tracked only together with the two-button row, so a player who is
        // offered no video is not counted.
        EXPECT_EQ(contains(tracked(), "function_event:n_video_select_show"), c.two_buttons);
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, StartGiftVideo) {
    struct Case {
        const char* what;
        int state_during_call;  // what the Java part reports while it plays; 1 keeps playing
        double wait;
        bool gift;
    };
    // The two waits of 20 and 32 seconds lie on either side of the 30-second limit, with the state
    // unchanged at "playing". Only the longer wait brings the gift.
    const Case cases[] = {
        {"watched", PlayerItems::kVideoRewarded, 0.2, true},
        {"still playing after 30 s counts as watched", PlayerItems::kVideoPlaying, 32, true},
        {"still playing after 20 s", PlayerItems::kVideoPlaying, 20, false},
        {"ended without reward", PlayerItems::kVideoEndedWithoutReward, 1, false},
    };
    java->answer_long("of_vedio_can_play", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->reports.clear();
        java->clear_calls();
        hub->start_gift.clear();
        // The state is written during the play call, so the dialog finds it in place when that
        // call returns. The handler refers to the current case and is replaced at the start of the
        // next one.
        java->on_call("of_vedio_play", [&c](const eng::java::JavaCall&) { g->player_items->video_state = c.state_during_call; });
        DialogLevelStart* d = open();
        eng::RefPtr<DialogLevelStart> keep(d);
        press(d, "button_play_video");
        press(d, "button_play_video");  // a second press while it plays starts no second video
        step(c.wait);

        // A video that ended without reward lets the second press play another one.
        const bool ended = c.state_during_call == PlayerItems::kVideoEndedWithoutReward;
        EXPECT_EQ(java->count("of_vedio_play"), ended ? 2u : 1u);
        EXPECT_EQ(java->last("of_vedio_play").text, "n_video_select");
        // The gift is handed over through hub->start_gift, and play is then reported without
        // another press. In the cases without a gift the dialog gives no answer at all.
        EXPECT_EQ(hub->start_gift, c.gift ? "start_gift_one" : "");
        EXPECT_EQ(reports_of(d), c.gift ? (Reports{{d, ACTION_PLAY}}) : Reports{});
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
        // The video state belongs to the player items and outlives the dialog, so a leftover
        // "playing" or "rewarded" would affect the next case.
        items().video_state = PlayerItems::kVideoIdle;
    }
}

TEST_F(DialogLevelStartTest, PlayIsReportedOnce) {
    java->answer_long("of_vedio_can_play", 1);
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is why the actions
        // reach the player items through the global g.
        void (*act)(DialogLevelStart*);
        DialogAction answer;
    };
    // The cases put two ways of answering in either order, and the first one wins. In the third,
    // of_wait_video_gift is called directly, so the gift is handled before on_play without waiting
    // for a timer.
    const Case cases[] = {
        {"play twice (a tap and a timer)", [](DialogLevelStart* d) { d->on_play(); d->on_play(); }, ACTION_PLAY},
        {"play, then the video is watched",
         [](DialogLevelStart* d) {
             d->on_play_video();
             d->on_play();
             g->player_items->video_state = PlayerItems::kVideoRewarded;
         },
         ACTION_PLAY},
        {"the video is watched, then play", [](DialogLevelStart* d) {
             d->on_play_video();
             g->player_items->video_state = PlayerItems::kVideoRewarded;
             d->of_wait_video_gift();
             d->on_play();
         }, ACTION_PLAY},
        {"close, then play", [](DialogLevelStart* d) { d->on_close(); d->on_play(); }, ACTION_START_CLOSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->reports.clear();
        hub->start_gift.clear();
        items().video_state = PlayerItems::kVideoIdle;
        DialogLevelStart* d = open();
        eng::RefPtr<DialogLevelStart> keep(d);
        c.act(d);
        // Half a second gives a late video reward the chance to be noticed, so a second answer
        // would show up in the reports.
        step(0.5);
        // The whole list is compared and not just the entries of d, so an additional report from
        // anywhere fails the case.
        EXPECT_EQ(layer->reports, (Reports{{d, c.answer}}));
        // A video that ends after the answer leaves no gift for a later level.
        if (std::string(c.what) == "play, then the video is watched") {
            EXPECT_EQ(hub->start_gift, "");
        }
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, TreasureButtonByTier) {
    register_treasure_show();
    struct Case {
        int count;  // streak count in a running window; -1 for no window
        int tier;
    };
    // The counts sit at 1, 3, 6, 10 and 15 for tiers 1 to 5. A count of 0 in a running window
    // gives no tier, just as no window does.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 2}, {6, 3}, {10, 4}, {15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        shows.clear();
        if (c.count >= 0)
            start_streak(c.count);
        else
            hub->treasure_streak->end_time = hub->treasure_streak->start_time = 0;
        DialogLevelStart* d = open();
        EXPECT_EQ(shown(d, "button_treasure_map"), c.tier > 0);
        // Exactly one box may show, the one whose number equals the tier. At tier 0 all five have
        // to be hidden.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown(d, "sp_treasure_box" + std::to_string(k)), k == c.tier) << k;
        // The method is called directly because the button is hidden at tier 0, and that is the
        // case in which a running window still has to open the information.
        d->of_open_treasure();
        // The information opens while a window runs, whatever the count.
        EXPECT_EQ(shows, c.count >= 0 ? (std::vector<scenetest::WarningOpened>{{d, 999, nullptr}})
                                      : std::vector<scenetest::WarningOpened>{});
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, TreasureStreakOffer) {
    struct Case {
        const char* what;
        int level;
        const char* model;
        bool weekday;
        bool window_open;
        bool registered;
        bool offer;
    };
    // Each refused case differs from an accepted one in a single condition: level, level set,
    // weekday or a running streak. An unregistered information dialog does not stop the offer,
    // only the information after it.
    const Case cases[] = {
        {"level 20", 20, "001", true, false, true, true},
        {"level 19", 19, "001", true, false, true, false},
        {"another level set", 20, "100", true, false, true, false},
        {"no weekday from the Java part", 25, "001", false, false, true, false},
        {"a streak already runs", 25, "001", true, true, true, false},
        {"no information dialog registered", 25, "001", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        java->clear_calls();
        // An empty registry drops the maker left by the previous case, so the unregistered case
        // really has none.
        event_dialogs() = {};
        if (c.registered) register_treasure_show();
        shows.clear();
        java->answer_long("of_get_weekday", c.weekday ? 3 : 0);
        hub->level_model_id = c.model;
        hub->treasure_streak->start_time = hub->treasure_streak->end_time = 0;
        if (c.window_open) start_streak(1);
        start_level(c.level);

        // open() would step past the moment of the offer. Here it has to be absent after 0.05
        // seconds and present after 0.15.
        DialogLevelStart* d = DialogLevelStart::make(layer, 900, layer);
        step(0.05);
        EXPECT_EQ(TUI::of_find_by_name(d, "csbnode_dialog_box_treasure_start"), nullptr);  // not yet
        step(0.1);
        eng::Node* offer = TUI::of_find_by_name(d, "csbnode_dialog_box_treasure_start");
        // This is an assertion because a wrong result would make the remaining checks of the case
        // pointless.
        ASSERT_EQ(offer != nullptr, c.offer);
        EXPECT_EQ(contains(tracked(), "function_event:n_treasure_start"), c.offer);
        if (offer != nullptr) {
            EXPECT_EQ(offer->local_z(), 500);
            step(2);
            press(offer, "button_start_treasure");
            EXPECT_EQ(TUI::of_find_by_name(d, "csbnode_dialog_box_treasure_start"), nullptr);
            EXPECT_TRUE(hub->treasure_streak->is_active());
            // No step lies between the press and this check, so now() is still the second in which
            // the window was started.
            EXPECT_EQ(hub->treasure_streak->end_time, now() + TreasureStreak::kWindowSeconds);
            EXPECT_EQ(shows, c.registered ? (std::vector<scenetest::WarningOpened>{{d, 999, nullptr}})
                                          : std::vector<scenetest::WarningOpened>{});
        }
        // Accepting the offer starts the streak but is no answer to the level-start dialog, which
        // stays open.
        EXPECT_TRUE(layer->reports.empty());
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
    hub->level_model_id = "001";
}

TEST_F(DialogLevelStartTest, SnowmanPanelThroughTheSeam) {
    struct Case {
        const char* what;
        bool registered;
        bool active;
        bool level_passed;
        bool close;  // close the dialog, else play
        std::vector<std::string> log;
    };
    // An empty log stands for no panel at all, and the check on snowman_panel below relies on
    // that. Closing has a hide entry before the deletion, while playing goes straight to it.
    const Case cases[] = {
        {"closed: slides out first", true, true, false, true,
         {"made on the dialog", "stage 4 at once", "hide (stopped)", "deleted"}},
        {"play: goes at once", true, true, false, false, {"made on the dialog", "stage 4 at once", "deleted"}},
        {"level passed before", true, true, true, true, {}},
        {"event not running", true, false, false, true, {}},
        {"no panel registered", false, true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->reports.clear();
        event_dialogs() = {};
        panel_log.clear();
        if (c.registered) register_snowman_panel();
        if (c.active)
            run_snowman(4);
        else
            hub->snowman_event->start_time = hub->snowman_event->end_time = 0;
        // The entries count from zero, so index 11 belongs to level 12, which SetUp started. A
        // best score above zero marks the level as passed.
        hub->level_list->entries[11].best_score = c.level_passed ? 1200 : 0;

        DialogLevelStart* d = open();
        eng::RefPtr<DialogLevelStart> keep(d);
        EXPECT_EQ(d->snowman_panel != nullptr, !c.log.empty());
        if (d->snowman_panel != nullptr) {
            EXPECT_EQ(d->snowman_panel->root()->parent(), d);
        }
        press(d, c.close ? "button_close" : "button_play");
        // No time has passed since the press, so the panel is already released while keep still
        // holds the dialog.
        EXPECT_EQ(d->snowman_panel, nullptr);
        EXPECT_EQ(panel_log, c.log);
        EXPECT_EQ(layer->reports, (Reports{{d, c.close ? ACTION_START_CLOSED : ACTION_PLAY}}));
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, TargetPreview) {
    // The expected icon frames come from these picture sets, so the sets are loaded before any
    // dialog is made.
    TUI::of_add_cache("pic/game_target");
    TUI::of_add_cache("pic/game_map");
    TUI::of_add_cache("pic/game_symbol");
    struct Case {
        const char* text;
        const char* group;
        std::vector<std::string> counts;  // label_real of the group's slots, in order
        std::vector<std::string> frames;  // the icons' frames, in order
    };
    // The score target takes the first slot even though the text names it last, so the second case
    // expects 900 before 30.
    const Case cases[] = {
        {"[target_s2]30[target_s2]", "node_one_targets", {"30"}, {"f2.png"}},
        {"[target_s2]30[target_s2][target_score]900[target_score]", "node_two_targets", {"900", "30"},
         {"target_score.png", "f2.png"}},
        {"[target_s1]5[target_s1][target_s2]6[target_s2][target_s3]7[target_s3][target_s4]8[target_s4]",
         "node_four_targets", {"5", "6", "7", "8"}, {"f1.png", "f2.png", "f3.png", "f4.png"}},
        // Room for four: the fifth target is not shown.
        {"[target_s1]5[target_s1][target_s2]6[target_s2][target_s3]7[target_s3][target_s4]8[target_s4]"
         "[target_s5]9[target_s5]",
         "node_four_targets", {"5", "6", "7", "8"}, {"f1.png", "f2.png", "f3.png", "f4.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        start_level(12, c.text);
        DialogLevelStart* d = open();
        for (const char* g : DialogLevelStart::kTargetGroups) EXPECT_EQ(shown(d, g), g == std::string(c.group)) << g;
        eng::Node* group = TUI::of_find_by_name(d, c.group);
        std::vector<std::string> counts, frames;
        for (int k = 0; k < 4; ++k) {
            eng::Node* slot = TUI::of_find_by_name(group, "sp_target_single_" + std::to_string(k));
            // A group need not contain all four slots. Skipping an absent one leaves the order of
            // the others unchanged.
            if (slot == nullptr) continue;
            EXPECT_FALSE(shown(slot, "sp_right"));
            eng::Node* symbol = TUI::of_find_by_name(slot, "node_symbol");
            // The demo sprite is a hidden pattern for the real icons. Each icon stands beside it
            // under the same symbol node and has to share its position and scale.
            eng::Node* demo = TUI::of_find_by_name(symbol, "sp_target_single_demo");
            EXPECT_FALSE(demo->visible());
            for (eng::Node* icon : symbol->children()) {
                if (icon == demo) continue;
                auto* sprite = dynamic_cast<eng::Sprite*>(icon);
                ASSERT_NE(sprite, nullptr);
                frames.push_back(sprite->frame_name());
                EXPECT_EQ(icon->position(), demo->position());
                EXPECT_FLOAT_EQ(icon->scale_x(), demo->scale_x());
            }
            counts.push_back(text(slot, "label_real"));
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(frames, c.frames);
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogLevelStartTest, ABearTargetShowsThePandaActingOnce) {
    TUI::of_add_cache("pic/game_map");
    start_level(12, "[target_s1]5[target_s1]");
    // The bear count is set after start_level, which replaces the targets object. The ordinary
    // target fills slot 0 and the bear slot 1, so the group for two targets is used.
    hub->level_targets->need_bear = 3;
    eng::ScriptedRandom random({3});  // 3: "nervous1"
    DialogLevelStart* d = DialogLevelStart::make(layer, 900, layer);
    eng::Node* slot = TUI::of_find_by_name(TUI::of_find_by_name(d, "node_two_targets"), "sp_target_single_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(text(slot, "label_real"), "3");
    skel::SkeletonNode* panda = nullptr;
    // The skeleton hangs one level below the icon, so both levels are walked.
    for (eng::Node* icon : TUI::of_find_by_name(slot, "node_symbol")->children())
        for (eng::Node* c : icon->children())
            if (auto* s = dynamic_cast<skel::SkeletonNode*>(c)) panda = s;
    ASSERT_NE(panda, nullptr);
    EXPECT_EQ(panda->position(), (eng::Vec2{64, 82}));
    EXPECT_FLOAT_EQ(panda->scale(), 0.1f);
    EXPECT_EQ(panda->current_animation(0), "nervous1");
    // The drawn animation plays once, and "idle" waits behind it on the same track.
    EXPECT_EQ(panda->queued(0), (std::vector<std::string>{"idle"}));
}

TEST_F(DialogLevelStartTest, ThePandaPlaysTheHubsDataOnceThePreloadHasReadItAndItsOwnBefore) {
    TUI::of_add_cache("pic/game_map");
    start_level(12, "[target_s1]5[target_s1]");
    hub->level_targets->need_bear = 3;
    // This reference keeps the loaded data alive through both rounds, whatever happens to the
    // dialogs that use it.
    eng::RefPtr<skel::SkeletonData> preloaded(skel::SkeletonData::load("spine/panda.json", "spine/panda.atlas"));
    ASSERT_NE(preloaded.get(), nullptr);
    for (bool with_hub : {false, true}) {
        SCOPED_TRACE(with_hub ? "preloaded" : "not preloaded");
        hub->panda_skeleton = with_hub ? preloaded.get() : nullptr;
        DialogLevelStart* d = DialogLevelStart::make(layer, 900, layer);
        eng::Node* slot = TUI::of_find_by_name(TUI::of_find_by_name(d, "node_two_targets"), "sp_target_single_1");
        ASSERT_NE(slot, nullptr);
        skel::SkeletonNode* panda = nullptr;
        for (eng::Node* icon : TUI::of_find_by_name(slot, "node_symbol")->children())
            for (eng::Node* c : icon->children())
                if (auto* s = dynamic_cast<skel::SkeletonNode*>(c)) panda = s;
        ASSERT_NE(panda, nullptr);
        ASSERT_NE(panda->data(), nullptr);
        // The objects are compared by address, because the file name is the same in both rounds
        // and could not tell shared data from data loaded separately.
        EXPECT_EQ(panda->data() == preloaded.get(), with_hub);
        EXPECT_EQ(panda->data()->skeleton_file(), "spine/panda.json");
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
    // The hub lets go of the data while preloaded still holds it, so no pointer to this test's
    // data is left behind.
    hub->panda_skeleton = nullptr;
}

TEST_F(DialogLevelStartTest, TheTwentiethTapOnTheHiddenButtonTurnsTheTestModeOn) {
    hub->test_mode = 0;
    DialogLevelStart* d = open();
    // Nineteen presses must change nothing, so the next check pins the switch to the twentieth
    // press exactly.
    for (int k = 1; k <= 19; ++k) press(d, "button_set_test_model");
    EXPECT_EQ(hub->test_mode, 0);
    press(d, "button_set_test_model");
    EXPECT_EQ(hub->test_mode, 1);
    hub->test_mode = 0;
}

TEST_F(DialogLevelStartTest, AMissingLayoutClosesByItself) {
    // The file exists but cannot be read as a layout, so the dialog has no button through which a
    // player could leave it.
    write_asset(std::string(DialogLevelStart::kLayout) + ".json", "not a layout");
    DialogLevelStart* d = DialogLevelStart::make(layer, 900, layer);
    step(0.1);
    // No button was pressed, yet the listener gets the same answer as for a normal close. Here d
    // serves only as an address to compare, because the dialog may already be gone.
    EXPECT_EQ(layer->reports, (Reports{{d, ACTION_START_CLOSED}}));
}

}  // namespace
