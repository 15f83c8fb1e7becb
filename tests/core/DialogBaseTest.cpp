// The dialog protocol: make, the open-dialog count, the tiny-screen rules, the opening and
// closing frames, and listeners that close their sender and may replace the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DialogBase.h"
#include "core/TUI.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/core/HubFixture.h"

namespace {

constexpr const char* kLayout = "csb/test/dialog_test.csb";

// A dialog of 600 x 800 with a backdrop, two buttons and a label; its timeline has 120
// frames: opening 0..80, closing 100..120.
constexpr const char* kLayoutText = R"({
  "size": [600, 800],
  "root": {"kind": "Node", "name": "root_dialog", "size": [600, 800], "children": [
    {"kind": "Sprite", "name": "sprite_dialog_back", "size": [1080, 1920], "position": [300, 400]},
    {"kind": "Node", "name": "node_panel", "position": [300, 400], "children": [
      {"kind": "Button", "name": "button_close", "size": [100, 100], "position": [150, 250]},
      {"kind": "Button", "name": "button_play", "size": [200, 100], "position": [-100, -300]},
      {"kind": "TextBMFont", "name": "label_title", "text": "title"}
    ]}
  ]},
  "timeline": {"length": 120, "tracks": [
    {"node": "node_panel", "property": "scale",
     "keys": [{"frame": 0, "value": 0.5}, {"frame": 80, "value": 1}, {"frame": 100, "value": 1},
              {"frame": 120, "value": 0}]}
  ]}
})";

// The set-up switches are static because make builds the dialog before a test holds a pointer to
// it. A test therefore sets them before opening, and SetUp puts back the defaults.
class TestDialog : public DialogBase {
public:
    static TestDialog* make(eng::Layer* parent, int z, DialogListener* listener) {
        return make_dialog<TestDialog>(parent, z, listener);
    }
    bool of_init_ui() override {
        // Records both pointers as they are during the build; make_dialog fills them in
        // afterwards.
        owner_while_building = owner;
        listener_while_building = listener;
        // Success without a layout leaves root_node null, which gives the tests a dialog with
        // nothing to animate.
        if (!with_layout) return true;
        // The last argument is the frame where the opening stops. Without it matching the layout,
        // the opening would run on into the closing keys at 100.
        root_node = TUI::of_create_dialog(this, kLayout, 0, tov_game->ui_scale, 80);
        csb_path = kLayout;
        closing_frame = 100;
        // With -1 a close plays the timeline from closing_frame; with 0 the dialog is removed at
        // once.
        close_mode = next_close_mode;
        hook("button_close", ACTION_START_CLOSED);
        hook("button_play", ACTION_PLAY);
        return true;
    }
    eng::ui::Button* button(const char* name) {
        return eng::as<eng::ui::Button>(TUI::of_find_by_name(root_node, name));
    }

    static inline bool with_layout = true;
    static inline std::int64_t next_close_mode = -1;
    // A non-null start value proves that the build really ran and saw null, since an untouched
    // field would not compare equal to nullptr.
    eng::Layer* owner_while_building = reinterpret_cast<eng::Layer*>(1);
    DialogListener* listener_while_building = reinterpret_cast<DialogListener*>(1);

private:
    // The callback looks up listener at the tap, not here, because it is still null while the
    // dialog is being built.
    void hook(const char* name, DialogAction action) {
        if (auto* b = button(name)) {
            b->set_click_callback([this, action](eng::ui::Button*) {
                // The listener may close this dialog and replace its scene, so nothing after this
                // call may use the dialog.
                if (listener) listener->doDialogAction(this, action);
            });
        }
    }
};

// A dialog that notes the open-dialog count when it leaves its parent.
class ExitWatchingDialog : public TestDialog {
public:
    void on_exit() override {
        // Read before the base on_exit, so the count is the one in force as the dialog leaves.
        count_on_exit = tov_game->open_dialog_count;
        TestDialog::on_exit();
    }
    // A count the tests do not produce, so it shows when on_exit never ran.
    std::int32_t count_on_exit = -100;
};

// A dialog whose layer set-up fails.
class BrokenDialog : public DialogBase {
public:
    bool init() override { return false; }
    // Succeeds on purpose, so the failure comes from init alone.
    bool of_init_ui() override { return true; }
};

// A screen that listens to its dialogs the way the map and the game layer do.
class ListenerLayer : public eng::Layer, public DialogListener {
public:
    static ListenerLayer* make() { return eng::make_ref<ListenerLayer>(); }
    void doDialogAction(DialogBase* dialog, DialogAction action) override {
        actions.push_back(action);
        // The sender is closed before the action is carried out. Replacing the scene comes last
        // because it takes this layer and the dialog out of use.
        if (dialog != nullptr) dialog->of_close();
        if (action == ACTION_PLAY) eng::director().replace_scene(eng::Scene::make());
    }
    std::vector<DialogAction> actions;
};

// Puts a hub, a running scene and a listening layer in place for each test. tov_game must point to
// the hub before a dialog opens, because the dialog reads its scale and changes its open-dialog
// count.
class DialogBaseTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The layout is written under its path plus ".json" and has to exist before the first
        // open().
        write_asset(std::string(kLayout) + ".json", kLayoutText);
        saved_ = tov_game;
        tov_game = g = hub.get();
        screen(1080, 1920);
        TestDialog::with_layout = true;
        TestDialog::next_close_mode = -1;
        scene = eng::Scene::make();
        eng::director().run_with_scene(scene);
        screen_layer = ListenerLayer::make();
        keep_layer = screen_layer;
        scene->add_child(screen_layer);
        eng::clock().set_now(10);
    }
    void TearDown() override {
        // The engine goes first, while tov_game still points to the hub, because dialogs leaving
        // their scene may read it. The old pointer returns only after the layer is released.
        eng::reset_engine();
        keep_layer.reset();
        tov_game = g = saved_;
        HubTest::TearDown();
    }
    // The hub's and the engine's visible size, with the metrics the dialogs read.
    void screen(float w, float h) {
        set_screen(w, h);
        hub->visible_size = VisibleSize{w, h};
        // The smaller ratio makes the layout fit both ways: 1080 x 1920 gives 1, while 240 x 320
        // gives 320 / 1920, about 0.17, rather than 240 / 1080.
        hub->ui_scale = std::min(w / 1080, h / 1920);
    }
    TestDialog* open(int z = 10) { return TestDialog::make(screen_layer, z, screen_layer); }
    // Reads the dialog itself, so a test that asks after a removal must hold a RefPtr to it.
    bool is_open(DialogBase* d) const { return d->parent() == screen_layer; }
    void step(double seconds) { eng::director().step_to(eng::clock().now() + seconds); }

    eng::Scene* scene = nullptr;
    ListenerLayer* screen_layer = nullptr;
    eng::RefPtr<ListenerLayer> keep_layer;  // read after its scene is gone
    TovGame* saved_ = nullptr;
};

TEST_F(DialogBaseTest, MakeBuildsThenConnects) {
    TestDialog* d = open(7);
    ASSERT_NE(d, nullptr);
    // The dialog built itself before it knew its owner and listener.
    EXPECT_EQ(d->owner_while_building, nullptr);
    EXPECT_EQ(d->listener_while_building, nullptr);
    EXPECT_EQ(d->owner, screen_layer);
    EXPECT_EQ(d->listener, screen_layer);
    EXPECT_EQ(d->parent(), screen_layer);
    EXPECT_EQ(d->local_z(), 7);
    EXPECT_EQ(hub->open_dialog_count, 1);
    EXPECT_EQ(eng::audio().effect_paths(), (std::vector<std::string>{DialogBase::kOpenSound}));
    // The layout is centred and its opening plays to frame 80.
    ASSERT_NE(d->root_node, nullptr);
    // Half of the space left over on each axis: (1080 - 600) / 2 = 240 and (1920 - 800) / 2 = 560.
    EXPECT_EQ(d->root_node->position(), (eng::Vec2{240, 560}));
    ASSERT_EQ(d->root_node->running_action_count(), 1u);
    auto* opening = dynamic_cast<eng::ui::Timeline*>(d->root_node->running_actions()[0]);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->start_frame(), 0);
    EXPECT_EQ(opening->end_frame(), 80);
    EXPECT_NE(TUI::of_find_by_name(d, "sprite_dialog_back"), nullptr);
}

TEST_F(DialogBaseTest, AFailedInitAddsNothing) {
    // make_dialog returns null and leaves no trace: no child, no count and no opening sound.
    BrokenDialog* d = DialogBase::make_dialog<BrokenDialog>(screen_layer, 0, screen_layer);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(screen_layer->child_count(), 0u);
    EXPECT_EQ(hub->open_dialog_count, 0);
    EXPECT_TRUE(eng::audio().effects().empty());
}

TEST_F(DialogBaseTest, OpenDialogCount) {
    TestDialog* a = open();
    TestDialog* b = open();
    EXPECT_EQ(hub->open_dialog_count, 2);
    // The count falls as soon as the close begins, although the closing animation has not been
    // stepped yet.
    a->of_close();
    b->of_close();
    EXPECT_EQ(hub->open_dialog_count, 0);
    // A close with the count already at 0 takes it below 0; the next opening lifts it to 1.
    TestDialog* c = open();
    hub->open_dialog_count = 0;
    c->of_close();
    EXPECT_EQ(hub->open_dialog_count, -1);
    open();
    EXPECT_EQ(hub->open_dialog_count, 1);
}

TEST_F(DialogBaseTest, ClosingReplaysTheTimelineFromTheClosingFrame) {
    TestDialog* d = open();
    // The 80 opening frames last about 1.33 seconds at 60 frames a second, so 2 seconds is enough.
    step(2);  // the opening has played
    d->of_close();
    EXPECT_EQ(hub->open_dialog_count, 0);
    // The buttons are switched off for the closing frames, so a late tap cannot send a second
    // action.
    EXPECT_FALSE(d->button("button_close")->enabled());
    EXPECT_FALSE(d->button("button_play")->enabled());
    // Frames 100 to 120 take a third of a second.
    step(0.30);
    EXPECT_TRUE(is_open(d));
    // After 0.30 seconds, 18 of the 20 closing frames have passed. The opening starts at scale
    // 0.5, so a value below that shows that the closing keys are playing.
    const float scale = TUI::of_find_by_name(d, "node_panel")->scale();
    EXPECT_GT(scale, 0.0f);
    EXPECT_LT(scale, 0.5f);
    // 0.35 seconds in total is just past the third of a second, so the dialog has now removed
    // itself.
    step(0.05);
    EXPECT_EQ(screen_layer->child_count(), 0u);
}

TEST_F(DialogBaseTest, OtherCloseModesRemoveAtOnce) {
    TestDialog::next_close_mode = 0;
    TestDialog* d = open();
    // Keeps the object alive after its parent drops it, so is_open can still read it.
    eng::RefPtr<TestDialog> watch(d);
    d->of_close();
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

TEST_F(DialogBaseTest, AnImmediateCloseRemovesTheDialogBeforeItIsUncounted) {
    // Both ways of closing at once are covered: a layout with close mode 0, and no root at all.
    // The order matters to code that reads the count in on_exit: it must see 1 there and 0 only
    // afterwards.
    for (bool with_layout : {true, false}) {
        SCOPED_TRACE(with_layout);
        TestDialog::with_layout = with_layout;
        TestDialog::next_close_mode = 0;
        hub->open_dialog_count = 0;
        auto* d = DialogBase::make_dialog<ExitWatchingDialog>(screen_layer, 0, screen_layer);
        ASSERT_NE(d, nullptr);
        eng::RefPtr<ExitWatchingDialog> watch(d);
        d->of_close();
        EXPECT_FALSE(is_open(d));
        EXPECT_EQ(d->count_on_exit, 1);  // still counted while it leaves
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

TEST_F(DialogBaseTest, WithoutARootTheDialogGoesAtOnce) {
    TestDialog::with_layout = false;
    TestDialog* d = open();
    eng::RefPtr<TestDialog> watch(d);
    EXPECT_EQ(d->root_node, nullptr);
    d->of_close();
    EXPECT_FALSE(is_open(d));
}

TEST_F(DialogBaseTest, AMissingClosingTimelineDoesNotKeepTheDialogOpen) {
    TestDialog* d = open();
    eng::RefPtr<TestDialog> watch(d);
    // Changed after opening, so only the closing timeline fails to load. A close that waited for
    // it would leave the dialog on screen for good.
    d->csb_path = "csb/test/none.csb";
    d->of_close();
    EXPECT_FALSE(is_open(d));
}

TEST_F(DialogBaseTest, TinyScreenRules) {
    struct Case {
        float w, h;
        bool tiny;
    };
    // Both sides must be within 240 x 320: one more unit of width or height already gives the
    // normal rules, with a backdrop and an animated close.
    const Case cases[] = {{240, 320, true}, {241, 320, false}, {240, 321, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        screen(c.w, c.h);
        TestDialog* d = open();
        eng::RefPtr<TestDialog> watch(d);
        EXPECT_EQ(TUI::of_find_by_name(d, "sprite_dialog_back") == nullptr, c.tiny);
        d->of_close();
        EXPECT_EQ(is_open(d), !c.tiny);  // a tiny screen closes at once
        // Longer than the closing animation, so the dialogs on the larger screens are gone before
        // the next row.
        step(1);
        EXPECT_FALSE(is_open(d));
    }
}

TEST_F(DialogBaseTest, ListenerClosesTheSenderFirst) {
    TestDialog* d = open();
    eng::RefPtr<TestDialog> watch(d);
    step(2);
    // The tap runs the button callback, then the listener, then of_close, all before it returns,
    // so the count is already 0 here.
    eng::ui::tap(d->button("button_close"));
    EXPECT_EQ(screen_layer->actions, (std::vector<DialogAction>{ACTION_START_CLOSED}));
    EXPECT_EQ(hub->open_dialog_count, 0);
    // A second tap during the closing animation reaches no button.
    eng::ui::tap(d->button("button_close"));
    EXPECT_EQ(screen_layer->actions.size(), 1u);
    step(1);
    EXPECT_FALSE(is_open(d));
}

TEST_F(DialogBaseTest, AListenerMayReplaceTheSceneFromTheSendersCallback) {
    TestDialog* d = open();
    step(2);
    // No RefPtr holds d, so it must not be used after this tap. The layer stays readable through
    // keep_layer, and the old scene is compared by address only.
    eng::ui::tap(d->button("button_play"));  // the dialog, its layer and scene all go
    EXPECT_EQ(screen_layer->actions, (std::vector<DialogAction>{ACTION_PLAY}));
    EXPECT_EQ(screen_layer->parent(), nullptr);
    EXPECT_NE(eng::director().running_scene(), scene);
    step(1);  // nothing of the old scene runs on
}

TEST_F(DialogBaseTest, ANullSenderIsNotClosed) {
    TestDialog* d = open();
    // The action is still passed to the listener without a sender; the dialog that happens to be
    // open must stay open and counted.
    screen_layer->doDialogAction(nullptr, ACTION_RATE_CLOSED);
    EXPECT_TRUE(is_open(d));
    EXPECT_EQ(hub->open_dialog_count, 1);
}

TEST_F(DialogBaseTest, ActionCodes) {
    // The numbers have gaps, such as 2 to 4 and 7, so an enumerator added or moved without an
    // explicit value could shift those after it. Each listed name is therefore tied to its number.
    const std::pair<DialogAction, int> codes[] = {
        {ACTION_PLAY, 0},           {ACTION_START_CLOSED, 1},      {ACTION_FINISH_RETRY, 5},
        {ACTION_FINISH_MENU, 6},    {ACTION_PAUSE_RESUME, 8},      {ACTION_PAUSE_HOME, 9},
        {ACTION_PAUSE_RETRY, 10},   {ACTION_MAGIC_CLOSED, 11},     {ACTION_CONTINUE_GIVE_UP, 12},
        {ACTION_CONTINUE_GO, 13},   {ACTION_CONTINUE_JUMP, 14},    {ACTION_RATE_CLOSED, 17},
        {ACTION_MAGIC_BOUGHT, 18},  {ACTION_AWARD_DONE, 19},       {ACTION_FINISH_DONE, 20},
        {ACTION_RANK_START, 21},    {ACTION_SNOWMAN_START, 22},    {ACTION_SEVENDAY_DONE, 23},
        {ACTION_ALBUM_CLOSED, 24},  {ACTION_TREASURE_EXIT_YES, 25}, {ACTION_TREASURE_EXIT_NO, 26},
        {ACTION_SPIN_DONE, 27},
    };
    for (const auto& [action, code] : codes) EXPECT_EQ(static_cast<int>(action), code);
    static_assert(sizeof(DialogAction) == 4);
}

}  // namespace
