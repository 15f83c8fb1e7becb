// Layout descriptions and their timelines, widgets, skeletons, particles, sheets, shaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

using eng::ui::LayoutReader;

// A path relative to the asset roots. It is found through the test data folder that the fixture
// adds in SetUp.
constexpr const char* kDialog = "csb/test/dialog_test.csb";

// Fixture that makes the test data visible next to the normal assets. The list of roots is shared
// by the whole process, so each test puts it back as it was.
class LayoutTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before the test folder is added, so that TearDown restores a list without it.
        roots_ = eng::files::asset_roots();
        // The data folder is found from the parent of the asset folder, so the tests do not depend
        // on the directory they are started in.
        std::filesystem::path root = std::filesystem::path(testsupport::asset_dir()).parent_path();
        eng::files::add_asset_root((root / "tests/platform/data").lexically_normal().string());
    }
    void TearDown() override {
        // Restored before the base class tears down, in the reverse of the order used in SetUp.
        eng::files::set_asset_roots(roots_);
        EngineTest::TearDown();
    }
    std::vector<std::string> roots_;
};

// A dialog as the game builds one: a layer holding the layout, opened by playing frames
// 0 to 80 and closed by playing from frame 100 to the end, removing itself at the last frame.
class TestDialog : public eng::Layer {
public:
    // Builds the layout, starts its opening timeline and connects the close button. All of this
    // happens before the first tick, which is why the test can read the values of frame 0 straight
    // away.
    bool init() override {
        if (!Layer::init()) return false;
        root = LayoutReader::create_node(kDialog);
        if (!root) return false;
        add_child(root, 0);
        auto* t = LayoutReader::create_timeline(kDialog);
        root->run_action(t);
        t->play(0, 80, false);
        t->set_last_frame_callback([this] { opened_at = eng::clock().now(); });
        t->set_frame_event_callback([this](const std::string& name, int frame) { events.push_back(name); });
        // `as` gives null for a node of another kind, so a layout whose "button_close" is no
        // button simply gets no click handler.
        if (auto* b = eng::as<eng::ui::Button>(eng::find_by_name(root, "button_close")))
            b->set_click_callback([this](eng::ui::Button*) { close(); });
        return true;
    }
    // Replaces the opening timeline with one that starts at frame 100. Its last frame removes the
    // dialog, so the dialog stays in the scene while the closing frames play.
    void close() {
        auto* t = LayoutReader::create_timeline(kDialog);
        // The old timeline must go first. Left running, it could write the same scale and opacity
        // as the closing one.
        root->stop_all_actions();
        root->run_action(t);
        t->play_from(100, false);
        t->set_last_frame_callback([this] {
            // The time is noted before the removal, since nothing after remove_from_parent should
            // depend on the dialog.
            removed_at() = eng::clock().now();
            remove_from_parent();
        });
    }
    // Static, because the test reads it after the dialog has left the scene. The value carries
    // over from one run to the next, so the test sets it back to -1 first.
    static double& removed_at() {
        static double t = -1;
        return t;
    }
    eng::Node* root = nullptr;
    // Stays -1 until the last frame of the opening is reached, so a negative value means not open
    // yet.
    double opened_at = -1;
    std::vector<std::string> events;
};

TEST_F(LayoutTest, ADialogOpensPlaysItsFramesClosesAndRemovesItselfOnTheClock) {
    TestDialog::removed_at() = -1;
    auto* dialog = eng::make_ref<TestDialog>();
    ASSERT_NE(dialog, nullptr);
    scene->add_child(dialog, 10);
    eng::Node* root = dialog->root;
    eng::Node* button = eng::find_by_name(root, "button_close");
    EXPECT_FLOAT_EQ(root->scale(), 0.5f);  // frame 0 shows at once
    EXPECT_FALSE(button->visible());

    // Each step goes to a whole frame of the 60 per second timeline, so frame n is expected at n /
    // 60 s.
    step_to(15.0 / 60);
    EXPECT_NEAR(root->scale(), 0.75f, 1e-4);  // half way from frame 0 to 30
    step_to(40.0 / 60);
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(dialog->events, (std::vector<std::string>{"button_shown"}));
    step_to(79.0 / 60);
    // One frame before the end the callback must not have run. Together with the check at frame 80
    // this pins it to a single frame.
    EXPECT_LT(dialog->opened_at, 0);
    step_to(80.0 / 60);
    EXPECT_NEAR(dialog->opened_at, 80.0 / 60, 1e-9);
    EXPECT_EQ(dialog->events.back(), "opened");

    step_to(2.0);
    eng::ui::tap(button);  // closes from frame 100
    // A quarter of a second after the tap is 15 frames on, at frame 115. The content's opacity is
    // then 128, which is half of 255 rounded up.
    step_to(2.25);
    EXPECT_NEAR(root->scale(), 0.5f, 1e-4);
    EXPECT_EQ(root->child_by_name("node_content")->opacity(), 128);
    EXPECT_EQ(dialog->parent(), scene);
    // The closing takes 0.5 s from the tap at 2.0, that is frames 100 to 130. One frame earlier
    // the dialog is still in the scene.
    step_to(2.5 - 1.0 / 60);
    EXPECT_EQ(dialog->parent(), scene);
    step_to(2.5);
    EXPECT_NEAR(TestDialog::removed_at(), 2.5, 1e-9);
    EXPECT_EQ(scene->child_count(), 0u);
}

struct KindCase {
    const char* node;
    const char* kind;
};

// Runs once per named node, so that one wrong kind does not hide the others.
class LayoutKinds : public LayoutTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LayoutKinds, EachNodeHasItsKind) {
    eng::Node* root = LayoutReader::create_node(kDialog);
    ASSERT_NE(root, nullptr);
    eng::Node* n = eng::find_by_name(root, GetParam().node);
    ASSERT_NE(n, nullptr) << GetParam().node;
    // Compares the text of the names. EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(n->kind(), GetParam().kind);
}

// The nodes sit at different depths, so the rows also test the search by name through nested
// containers. The last row expects a plain Node, not a null. The node names double as test names,
// which works because they hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialog, LayoutKinds,
    ::testing::Values(KindCase{"panel_dialog", "Panel"}, KindCase{"sprite_dialog_back", "Sprite"},
                      KindCase{"node_content", "Node"}, KindCase{"label_title", "Text"},
                      KindCase{"label_count", "TextBMFont"}, KindCase{"loadingbar_percent", "LoadingBar"},
                      KindCase{"icon_coin_big", "ImageView"}, KindCase{"textfield_age", "TextField"},
                      KindCase{"sp_frame", "Scale9Sprite"}, KindCase{"spine_box", "Skeleton"},
                      KindCase{"particle_stars", "ParticleSystem"}, KindCase{"button_close", "Button"},
                      KindCase{"scrollview_list", "ScrollView"}, KindCase{"sp_row0", "Sprite"},
                      KindCase{"listview_items", "ListView"}, KindCase{"row_b", "Panel"},
                      KindCase{"node_banner", "Node"}, KindCase{"sp_banner", "Sprite"},
                      KindCase{"node_unknown_kind", "Node"}),
    [](const auto& info) { return std::string(info.param.node); });

TEST_F(LayoutTest, WidgetPropertiesComeFromTheDescription) {
    eng::Node* root = LayoutReader::create_node(kDialog);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->content_size(), (eng::Size{600, 800}));
    auto find = [root](const char* n) { return eng::find_by_name(root, n); };
    EXPECT_EQ(eng::as<eng::ui::Text>(find("label_title"))->text(), "Paused");
    auto* count = eng::as<eng::ui::TextBMFont>(find("label_count"));
    EXPECT_EQ(count->text(), "X30");
    EXPECT_EQ(count->font_file(), "fonts/number.fnt");
    EXPECT_FLOAT_EQ(eng::as<eng::ui::LoadingBar>(find("loadingbar_percent"))->percent(), 40);
    EXPECT_FALSE(find("icon_coin_big")->visible());
    auto* field = eng::as<eng::ui::TextField>(find("textfield_age"));
    // The description limits the field to three characters. set_text cuts the longer text down to
    // its first three instead of refusing it.
    field->set_text("12345");
    EXPECT_EQ(field->text(), "123");
    auto* back = eng::as<eng::Sprite>(find("sprite_dialog_back"));
    EXPECT_TRUE(back->placeholder());  // the frame is not loaded: kept by name, with its size
    EXPECT_EQ(back->frame_name(), "dialog_back.png");
    EXPECT_EQ(back->content_size(), (eng::Size{600, 800}));
    EXPECT_EQ(back->local_z(), -1);
    EXPECT_EQ(eng::as<eng::ui::Scale9Sprite>(find("sp_frame"))->content_size(), (eng::Size{300, 120}));
    auto* scroll = eng::as<eng::ui::ScrollView>(find("scrollview_list"));
    EXPECT_EQ(scroll->inner_container_size(), (eng::Size{500, 900}));
    // A container 900 high whose top edge meets the top of a view 300 high has its origin at 300 -
    // 900 = -600.
    EXPECT_EQ(scroll->inner_container_position(), (eng::Vec2{0, -600}));  // top edge at the view's top
    EXPECT_EQ(find("sp_row0")->parent(), scroll->inner_container());
    auto* list = eng::as<eng::ui::ListView>(find("listview_items"));
    ASSERT_EQ(list->item_count(), 2u);
    // The first item lies highest and the next one 70 below it, so positions fall as the index
    // grows.
    EXPECT_EQ(list->item(0)->position(), (eng::Vec2{0, 140}));
    EXPECT_EQ(list->item(1)->position(), (eng::Vec2{0, 70}));
    auto* skeleton = eng::as<skel::SkeletonNode>(find("spine_box"));
    EXPECT_EQ(skeleton->current_animation(0), "act_jump");
    EXPECT_EQ(eng::as<eng::ParticleSystem>(find("particle_stars"))->total_particles(), 30);
    EXPECT_EQ(eng::as<eng::ui::Button>(find("label_title")), nullptr);  // not a button: skipped
}

// A timeline finds the nodes it moves by name, so it can run on a tree built from another
// description as long as that tree has a node with the same name.
TEST_F(LayoutTest, ATimelineOfOneLayoutRunsOnANodeOfAnother) {
    eng::Node* root = LayoutReader::create_node(kDialog);
    scene->add_child(root);
    eng::Node* button = eng::find_by_name(root, "button_close");
    auto* pulse = LayoutReader::create_timeline("csb/test/anim_pulse.csb");
    ASSERT_NE(pulse, nullptr);
    root->run_action(pulse);
    pulse->play(0, pulse->length(), true);
    step_to(10.0 / 60);
    EXPECT_NEAR(button->scale_x(), 1.2f, 1e-4);
    EXPECT_NEAR(button->scale_y(), 0.8f, 1e-4);
    // The round is 20 frames long, so frame 25 is frame 5 of the next one: a quarter of the way
    // in, half way up from 1.0 to the 1.2 seen at frame 10.
    step_to(25.0 / 60);  // looping: frame 5 of the second round
    EXPECT_NEAR(button->scale_x(), 1.1f, 1e-4);
    // The step to 1 s that follows would change the scale if the timeline still ran. It must stay
    // at the value of frame 20.
    pulse->goto_and_pause(20);
    step_to(1);
    EXPECT_FLOAT_EQ(button->scale_x(), 1.0f);
    EXPECT_FALSE(pulse->playing());
}

// Plays one description in the three modes side by side on the same clock, so the only difference
// between the nodes is what happens at frame 30.
TEST_F(LayoutTest, MoviesPlayOnceRetainOrLoop) {
    auto* once = LayoutReader::create_movie("csb/test/node_banner.csb", eng::ui::MovieMode::once);
    auto* kept = LayoutReader::create_movie("csb/test/node_banner.csb", eng::ui::MovieMode::retain);
    auto* loop = LayoutReader::create_movie("csb/test/node_banner.csb", eng::ui::MovieMode::loop);
    ASSERT_TRUE(once && kept && loop);
    scene->add_child(once);
    scene->add_child(kept);
    scene->add_child(loop);
    step_to(29.0 / 60);
    // Frame 29 is the last one with all three in the scene. After the next step `once` has removed
    // itself, and the test no longer uses that pointer.
    EXPECT_EQ(once->parent(), scene);
    step_to(30.0 / 60);
    EXPECT_EQ(scene->child_count(), 2u);  // the one-shot movie removed itself at frame 30
    EXPECT_EQ(eng::find_by_name(kept, "sp_banner")->position(), (eng::Vec2{0, 0}));
    step_to(45.0 / 60);
    // By frame 45 the retained movie has been over for 15 frames and keeps its end position, while
    // the looping one is half way through its second round, at y = 50.
    EXPECT_EQ(eng::find_by_name(kept, "sp_banner")->position(), (eng::Vec2{0, 0}));
    EXPECT_NEAR(eng::find_by_name(loop, "sp_banner")->y(), 50, 1e-3);
    EXPECT_EQ(LayoutReader::create_movie("csb/test/none.csb", eng::ui::MovieMode::once), nullptr);
}

// A node that notes its destruction.
class Gone : public eng::Node {
public:
    // As the destructor writes to the flag, the flag has to live longer than the node.
    explicit Gone(bool* gone) : gone_(gone) {}
    ~Gone() override { *gone_ = true; }
private:
    bool* gone_;
};

// A node holds its running timeline and the timeline works on that node. Were the timeline to hold
// a counted reference back, the two would keep each other alive, and the destructor would never
// set the flag.
TEST_F(LayoutTest, ANodeDroppedWhileItsTimelineKeysItIsFreed) {
    // Shared by both timelines below, so neither may change it while playing.
    auto data = std::make_shared<eng::ui::TimelineData>();
    data->length = 30;
    eng::ui::TimelineTrack own;  // keys the node the timeline runs on
    own.property = eng::ui::TimelineProperty::opacity;
    own.keys = {{0, 0, 0, "", true}, {30, 255, 0, "", true}};
    eng::ui::TimelineTrack named = own;  // the same node by its name
    named.node = "movie";
    // One track reaches the node directly and the other finds it by name, so both ways of
    // resolving a target are covered by the check that the node is freed.
    data->tracks = {own, named};
    bool gone = false;
    auto* n = eng::make_ref<Gone>(&gone);
    n->set_name("movie");
    auto* t = eng::ui::Timeline::make(data);
    n->run_action(t);
    t->play(0, 30, false);
    eng::director().tick(1.0 / 60);  // nobody took the node: it goes with the frame's pool
    EXPECT_TRUE(gone);

    // The flag can be used again because the first node is already destroyed and cannot write to
    // it any more.
    gone = false;
    auto* kept = eng::make_ref<Gone>(&gone);
    scene->add_child(kept);
    auto* t2 = eng::ui::Timeline::make(data);
    kept->run_action(t2);
    t2->play(0, 30, false);
    eng::director().step_frames(15);  // frame 15 of 30
    // Half of the 30 frames gives 255 / 2 = 127.5. The tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(kept->opacity(), 128, 1);
    // The scene held the last reference, so the destructor must have run by the time this returns,
    // without another frame.
    kept->remove_from_parent();
    EXPECT_TRUE(gone);
}

// Whatever the input, the reader answers with null or with a node whose values are in range. Input
// that has no usable root gives null, while single bad fields inside a usable root do not spoil
// the rest.
TEST_F(LayoutTest, MissingOrMalformedDescriptionsGiveNoNode) {
    EXPECT_EQ(LayoutReader::create_node("csb/test/none.csb"), nullptr);
    EXPECT_EQ(LayoutReader::create_timeline("csb/test/none.csb"), nullptr);
    EXPECT_EQ(LayoutReader::create_node(""), nullptr);
    EXPECT_EQ(LayoutReader::create_node("../../etc/passwd"), nullptr);
    std::string deep = "{\"root\":";
    // Opens 100 levels of children and closes none, so the text is both deeply nested and cut
    // short.
    for (int i = 0; i < 100; ++i) deep += "{\"children\":[";
    for (const char* text : {"", "{", "[]", "null", "{\"root\": 5}", "{\"root\": []}", "{\"timeline\": {}}"})
        EXPECT_EQ(LayoutReader::node_from_text(text), nullptr) << text;
    EXPECT_EQ(LayoutReader::node_from_text(deep), nullptr);
    // Wrong types and wild numbers read as defaults or clamped values.
    eng::Node* n = LayoutReader::node_from_text(R"({"root": {"kind": 7, "name": ["x"], "position": [1e300, "a"],
        "scale": -1e30, "z": 1e20, "opacity": 999, "visible": "no", "children": [3, {"kind": "Sprite"}]},
        "timeline": {"length": -5, "tracks": [{"property": "scale", "keys": [{"frame": 1e12, "value": 2}]}]}})");
    ASSERT_NE(n, nullptr);
    // A component outside the range of a float and one that is text both read as 0, so the whole
    // position falls back to the origin.
    EXPECT_EQ(n->position(), (eng::Vec2{0, 0}));
    // Numbers that can be read but are too large are clamped: the scale to -10000, z to 1000000
    // and the opacity from 999 to 255.
    EXPECT_EQ(n->scale(), -1e4f);
    EXPECT_EQ(n->local_z(), 1000000);
    EXPECT_EQ(n->opacity(), 255);
    // "no" is a string and not a boolean, so it does not hide the node and the default holds.
    EXPECT_TRUE(n->visible());
    // The bare 3 among the children is skipped, and the sprite after it is still built.
    EXPECT_EQ(n->child_count(), 1u);
    // A negative length becomes 0, so the timeline exists but has no frames to play.
    auto* t = LayoutReader::timeline_from_text(R"({"root": {}, "timeline": {"length": -5}})");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->length(), 0);
}

// ---------------------------------------------------------------- widgets

TEST_F(LayoutTest, ButtonsClickAndADisabledButtonLetsTheTouchThrough) {
    auto* layer = eng::Layer::make();
    scene->add_child(layer);
    int below = 0;
    // This listener sits on the layer under the button and counts the touches that the button lets
    // through.
    auto* l = eng::TouchListener::make();
    l->on_began = [&](eng::Touch*, eng::Event*) { ++below; return true; };
    eng::events().add(l, layer);
    auto* b = eng::ui::Button::make();
    b->set_content_size({100, 50});
    b->set_position(200, 200);
    layer->add_child(b);
    int clicks = 0;
    b->set_click_callback([&](eng::ui::Button*) { ++clicks; });
    // Lies inside the button whether its position marks the centre or the lower left corner.
    eng::events().tap({210, 205});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);  // swallowed
    eng::events().touch_began(1, {210, 205});
    eng::events().touch_ended(1, {400, 400});  // released outside: no click
    EXPECT_EQ(clicks, 1);
    b->set_enabled(false);
    eng::events().tap({210, 205});
    EXPECT_EQ(clicks, 1);
    // Exactly one touch has reached the layer: the one on the disabled button. The earlier press
    // that was released outside was still taken by the button.
    EXPECT_EQ(below, 1);
    eng::events().tap({10, 10});  // outside the button
    EXPECT_EQ(below, 2);
}

// A dialog whose button (or a child's delayed call) closes the dialog and then still uses it.
class ClosingDialog : public eng::Layer {
public:
    explicit ClosingDialog(int* closed) : closed_(closed) {}
    // Counts in a static, since a member could not be read once the object is gone.
    ~ClosingDialog() override { ++gone_count; }
    bool init() override {
        if (!Layer::init()) return false;
        button = eng::ui::Button::make();
        button->set_content_size({100, 100});
        button->set_position(500, 500);
        add_child(button);
        button->set_click_callback([this](eng::ui::Button*) { close(); });
        return true;
    }
    // Tells whether removal freed the dialog at once by comparing the destructor count from before
    // and after. The writes that follow touch members, so they are valid only if the caller keeps
    // the dialog alive until close returns.
    void close() {
        const int gone_before = gone_count;
        remove_from_parent();
        if (gone_count == gone_before) ++*closed_;  // the dialog is still alive here
        button = nullptr;
    }
    eng::ui::Button* button = nullptr;
    // Shared by all dialogs, so a test has to set it to zero before it counts.
    static inline int gone_count = 0;

private:
    int* closed_;
};

TEST_F(LayoutTest, ACallbackMayRemoveTheDialogItBelongsTo) {
    // Closed by a tap on its button, by a child's delayed call and by a child's scheduled call;
    // each dialog counts its close only when it is still alive right after its removal.
    ClosingDialog::gone_count = 0;
    int closed = 0;
    auto* a = eng::make_ref<ClosingDialog>(&closed);
    auto* b = eng::make_ref<ClosingDialog>(&closed);
    auto* c = eng::make_ref<ClosingDialog>(&closed);
    scene->add_child(a);
    scene->add_child(b);
    scene->add_child(c);
    b->button->set_position(100, 100);  // not over a's button
    c->button->set_position(100, 300);
    // The call runs on the button, a child of the dialog it closes. The engine must therefore keep
    // the parent alive as well as the node whose action is running.
    b->button->run_action(eng::sequence({eng::delay(0.1), eng::call([b] { b->close(); })}));
    c->button->schedule_once("close", [c](double) { c->close(); }, 0.15);
    step_to(0.05);  // the pool lets go of the factories' references
    eng::ui::tap(a->button);
    // Checked right after the tap with no step between: the dialog lives through its callback and
    // is freed as soon as the touch has been handled.
    EXPECT_EQ(ClosingDialog::gone_count, 1);
    step_to(0.3);
    // All three closes found their dialog alive after the removal. The next check shows that each
    // was nevertheless freed afterwards, so none was leaked to achieve that.
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(ClosingDialog::gone_count, 3);
    EXPECT_EQ(scene->child_count(), 0u);
}

// The panel covers 0 to 300 both ways. The first touch stays inside and the second is released
// outside, which turns its last event into `canceled`.
TEST_F(LayoutTest, APanelReportsTouchEventsWithTheirPositions) {
    auto* p = eng::ui::Panel::make({300, 300});
    scene->add_child(p);
    p->set_touch_enabled(true);
    std::vector<eng::ui::TouchEventType> seen;
    p->set_touch_callback([&](eng::ui::Widget*, eng::ui::TouchEventType t) { seen.push_back(t); });
    eng::events().touch_began(0, {10, 20});
    eng::events().touch_moved(0, {30, 40});
    eng::events().touch_ended(0, {50, 60});
    eng::events().touch_began(0, {10, 20});
    eng::events().touch_ended(0, {500, 600});
    using T = eng::ui::TouchEventType;
    EXPECT_EQ(seen, (std::vector<T>{T::began, T::moved, T::ended, T::began, T::canceled}));
    EXPECT_EQ(p->touch_began_position(), (eng::Vec2{10, 20}));
    // The release position is stored for a canceled touch too, so a callback can see where the
    // finger left.
    EXPECT_EQ(p->touch_ended_position(), (eng::Vec2{500, 600}));
}

TEST_F(LayoutTest, DraggingAScrollViewMovesItsContainerWithinTheView) {
    auto* s = eng::ui::ScrollView::make({200, 300});
    s->set_inner_container_size({200, 1000});
    scene->add_child(s);
    std::vector<int> codes;
    s->set_scroll_callback([&](eng::ui::ScrollView*, eng::ui::ScrollEvent e) { codes.push_back(int(e)); });
    // A new container shows its top: 300 - 1000 = -700. The allowed range runs from there up to 0,
    // where its bottom edge meets the bottom of the view.
    EXPECT_EQ(s->inner_container_position(), (eng::Vec2{0, -700}));
    eng::events().touch_began(0, {100, 100});
    eng::events().touch_moved(0, {100, 300});
    EXPECT_EQ(s->inner_container_position(), (eng::Vec2{0, -500}));
    // Following the finger would put the container at -500 + 1700 = 1200, so it stops at 0, the
    // upper end of its range.
    eng::events().touch_moved(0, {100, 2000});  // kept in the view
    EXPECT_EQ(s->inner_container_position(), (eng::Vec2{0, 0}));
    eng::events().touch_ended(0, {100, 2000});
    // The events are compared as whole numbers, so this fixes both their order and the numeric
    // values of the enum.
    EXPECT_EQ(codes, (std::vector<int>{10, 4, 9, 4, 9, 11, 12}));
    codes.clear();
    s->scroll_to_percent_vertical(0, 0.5);  // back to the top
    step_to(0.5);
    EXPECT_EQ(s->inner_container_position(), (eng::Vec2{0, -700}));
    EXPECT_EQ(codes.back(), 12);
    // Children hidden by the view's clipping take no touch.
    auto* b = eng::ui::Button::make();
    b->set_content_size({50, 50});
    b->set_position(100, 100);  // in the container: shown at y = -600, outside the view
    s->add_to_container(b);
    int clicks = 0;
    b->set_click_callback([&](eng::ui::Button*) { ++clicks; });
    // The tap aims at the place where the button would be shown. That point is outside the view,
    // so the button must not react.
    eng::ui::tap(b);
    EXPECT_EQ(clicks, 0);
}

TEST_F(LayoutTest, AListViewStacksItsItemsFromTheTop) {
    auto* list = eng::ui::ListView::make({300, 200});
    list->set_items_margin(5);
    for (int i = 0; i < 4; ++i) list->push_back_custom_item(eng::ui::Panel::make({300, 100}));
    // Four items of 100 and three gaps of 5 make 415. A gap after the last item would give 420.
    EXPECT_EQ(list->inner_container_size(), (eng::Size{300, 415}));
    // The first item's origin is 415 - 100 = 315, and each further one lies 105 lower: 210, 105,
    // 0.
    EXPECT_EQ(list->item(0)->position(), (eng::Vec2{0, 315}));
    EXPECT_EQ(list->item(3)->position(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(list->item_width(), 300);
    list->remove_all_items();
    EXPECT_EQ(list->item_count(), 0u);
    EXPECT_EQ(list->inner_container()->child_count(), 0u);
    // An empty list does not shrink to nothing: its container is never smaller than the view.
    EXPECT_EQ(list->inner_container_size(), (eng::Size{300, 200}));
}

TEST_F(LayoutTest, MenuItemsActivateOnRelease) {
    eng::sprite_frames().add_frame("b_n.png", {100, 60});
    eng::sprite_frames().add_frame("b_s.png", {100, 60});
    int hits = 0;
    auto* item = eng::MenuItemImage::make_with_frames("b_n.png", "b_s.png", "", [&](eng::MenuItem*) { ++hits; });
    ASSERT_NE(item, nullptr);
    item->set_position(300, 300);
    auto* menu = eng::Menu::make({item});
    scene->add_child(menu);
    eng::events().touch_began(0, {310, 310});
    // Pressing selects the item and swaps its picture, but the action waits for the release.
    EXPECT_TRUE(item->selected());
    EXPECT_EQ(eng::as<eng::MenuItemSprite>(item)->shown_sprite()->frame_name(), "b_s.png");
    eng::events().touch_ended(0, {310, 310});
    EXPECT_EQ(hits, 1);
    // First the item alone is disabled, then the menu alone. Either one must be enough to block
    // the tap, so the count stays at 1.
    item->set_enabled(false);
    eng::events().tap({310, 310});
    menu->set_enabled(false);
    item->set_enabled(true);
    eng::events().tap({310, 310});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(eng::MenuItemImage::make_with_frames("nope.png"), nullptr);
}

// ---------------------------------------------------------------- skeletons

TEST_F(LayoutTest, ASkeletonPlaysItsAnimationThenTheQueuedLoop) {
    skel::SkeletonData* data = skel::SkeletonData::load("spine/gift_box.skel", "spine/gift_box.atlas");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->atlas_file(), "spine/gift_box.atlas");
    auto* box = skel::SkeletonNode::make(data);
    scene->add_child(box);
    std::vector<std::string> heard;
    // Adds the frame number to each name. The + 0.5 rounds to the nearest frame, as the cast alone
    // would turn 14.999 into 14.
    box->on_event = [&](int, const std::string& e) { heard.push_back(e + "@" + std::to_string(int(eng::clock().now() * 60 + 0.5))); };
    box->on_complete = [&](int, const std::string& a) { heard.push_back(a + "@" + std::to_string(int(eng::clock().now() * 60 + 0.5))); };
    EXPECT_TRUE(box->set_animation(0, "act_enter", false));
    // With a delay of 0 the entry waits for the end of the animation before it, which comes at
    // frame 30.
    EXPECT_TRUE(box->add_animation(0, "act_jump", true, 0));
    // Asking for an unknown animation is answered with false. The unknown skin below is refused in
    // the same way and leaves "gold" in place.
    EXPECT_FALSE(box->set_animation(1, "act_missing", true));
    EXPECT_TRUE(box->set_skin("gold"));
    EXPECT_FALSE(box->set_skin("silver"));
    EXPECT_EQ(box->skin(), "gold");
    step_to(29.0 / 60);
    EXPECT_EQ(box->current_animation(0), "act_enter");
    EXPECT_EQ(box->queued(0), (std::vector<std::string>{"act_jump"}));
    step_to(30.0 / 60);
    EXPECT_EQ(box->current_animation(0), "act_jump");
    EXPECT_TRUE(box->current_loops(0));
    step_to(1.0);  // 0.5 s of a 0.4 s loop
    EXPECT_NEAR(box->track_time(0), 0.1, 1e-9);
    // The loop starts at frame 30 and lasts 0.4 s, or 24 frames, so its first round completes at
    // 54. Completions are reported for looping animations too, once per round.
    EXPECT_EQ(heard, (std::vector<std::string>{"land@15", "act_enter@30", "act_jump@54"}));

    box->set_animation(0, "act_exit", false);
    step_to(2.0);
    EXPECT_TRUE(box->track_complete(0));
    EXPECT_EQ(box->current_animation(0), "act_exit");
    // One second has passed on an animation of 0.6 s. The track time stops at the end exactly and
    // does not run on.
    EXPECT_EQ(box->track_time(0), 0.6);
    // The data outlives its disposal by the loader while a node uses it.
    EXPECT_EQ(data->ref_count(), 1);  // only the node holds it once the pool has let go
    EXPECT_EQ(skel::SkeletonData::load("spine/none.skel", "spine/none.atlas"), nullptr);
    EXPECT_EQ(skel::SkeletonNode::make(nullptr), nullptr);
}

// Covers queued entries with a positive delay, where the wait is counted from the start of the
// entry before and not from its end.
TEST_F(LayoutTest, AQueuedEntryWithADelayStartsThatLongAfterThePreviousOneStarted) {
    auto* box = skel::SkeletonNode::make_from_files("spine/gift_box.json", "spine/gift_box.atlas");
    ASSERT_NE(box, nullptr);
    scene->add_child(box);
    box->set_animation(0, "act_jump", true);
    // act_jump loops and has no end of its own. The delay of 1.0 cuts it off in the middle of its
    // third 0.4 s round.
    box->add_animation(0, "act_exit", false, 1.0);
    box->add_animation(1, "act_enter", false, 0.25);  // an empty track waits its delay
    step_to(0.25 - 1.0 / 60);
    EXPECT_EQ(box->current_animation(1), "");
    step_to(0.25);
    EXPECT_EQ(box->current_animation(1), "act_enter");
    step_to(1.0 - 1.0 / 60);
    EXPECT_EQ(box->current_animation(0), "act_jump");
    step_to(1.0);
    EXPECT_EQ(box->current_animation(0), "act_exit");
}

TEST_F(LayoutTest, ALoopOfAVanishinglyShortDurationEndsABoundedNumberOfRoundsAStep) {
    // A denormal duration makes the round numbers infinite: the node must neither convert
    // them to whole numbers (undefined behaviour: the clang fuzz build traps it, and on this
    // processor it gives no round at all, so the loop is never heard) nor run unbounded rounds.
    eng::RefPtr<skel::SkeletonData> data(skel::SkeletonData::parse(
        R"({"animations": [{"name": "blink", "duration": 1e-320, "events": [{"time": 0, "name": "e"}]},
                           {"name": "tiny", "duration": 4.9e-324}]})"));
    ASSERT_NE(data, nullptr);
    // Makes sure the tiny duration was not read as zero. 1/60 divided by 1e-320 is about 1.7e318,
    // beyond the largest double, so the number of rounds per step becomes infinite.
    ASSERT_GT(data->animation("blink")->duration, 0);
    auto* node = skel::SkeletonNode::make(data.get());
    scene->add_child(node);
    int completions = 0, events = 0;
    node->on_complete = [&](int, const std::string&) { ++completions; };
    node->on_event = [&](int, const std::string&) { ++events; };
    ASSERT_TRUE(node->set_animation(0, "blink", true));
    ASSERT_TRUE(node->set_animation(1, "tiny", true));
    eng::director().step_frames(3);
    // Two tracks, three steps, at most 1001 rounds per track and step. The events have half that
    // limit because only "blink" has one.
    EXPECT_LE(completions, 2 * 3 * 1001);
    EXPECT_GE(events, 1);  // the loop plays: its event at 0 is heard
    EXPECT_LE(events, 3 * 1001);
    // Fails for NaN as well, since a comparison with NaN is false. Arithmetic on infinite round
    // numbers could produce one.
    EXPECT_GE(node->track_time(0), 0);
}

// ---------------------------------------------------------------- sheets, particles, shaders

TEST_F(LayoutTest, ASheetAndAParticleListInTheOrdinaryFormatsLoad) {
    // The return value is the number of frames added.
    EXPECT_EQ(eng::sprite_frames().add_sheet("sheet/gems.plist"), 2);
    eng::SpriteFrame* blue = eng::sprite_frames().frame("gem_blue.png");
    ASSERT_NE(blue, nullptr);
    // The rect is the trimmed picture inside the sheet, 30 by 28, while the original size keeps
    // the untrimmed 32 by 32.
    EXPECT_EQ(blue->rect(), (eng::Rect{32, 0, 30, 28}));
    EXPECT_EQ(blue->original_size(), (eng::Size{32, 32}));
    ASSERT_NE(blue->texture(), nullptr);
    EXPECT_EQ(blue->texture()->size(), (eng::Size{64, 32}));

    auto* p = eng::ParticleSystem::make_from_file("particle/stars.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->duration, 0.5f);
    EXPECT_EQ(p->total_particles(), 30);
    EXPECT_FLOAT_EQ(p->start_size, 40);
    EXPECT_FLOAT_EQ(p->speed_var, 50);
    EXPECT_EQ(p->gravity, (eng::Vec2{0, -300}));
    EXPECT_EQ(p->blend, (eng::BlendFunc{770, 1}));
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->size(), (eng::Size{16, 16}));
    // Has the node leave the scene by itself when it is done. It is still there one frame before
    // its 0.5 s are over and gone in the frame that reaches them.
    p->auto_remove_on_finish = true;
    scene->add_child(p);
    step_to(0.25);
    EXPECT_TRUE(p->active());
    EXPECT_GT(p->particle_count(), 0);
    step_to(0.5 - 1.0 / 60);
    EXPECT_EQ(p->parent(), scene);
    step_to(0.5);
    EXPECT_EQ(scene->child_count(), 0u);
    EXPECT_EQ(eng::ParticleSystem::make_from_file("particle/none.plist"), nullptr);
}

TEST_F(LayoutTest, ShaderProgramsRecordTheirAttributesAndUniforms) {
    auto* gray = eng::ProgramState::make_from_files("shader/gray.vsh", "shader/gray.fsh");
    ASSERT_NE(gray, nullptr);
    // Attributes are bound before the program is linked, and the uniforms are refreshed before one
    // is set by name.
    gray->bind_standard_attributes();
    EXPECT_TRUE(gray->link());
    gray->update_uniforms();
    gray->set_uniform("resolution", eng::Vec2{200, 200});
    EXPECT_EQ(gray->attribute(eng::ProgramState::kAttributeTexCoord), 2);
    // A Vec2 is stored as two separate floats, so uniforms of different sizes can be read back in
    // the same form.
    EXPECT_EQ(gray->uniform("resolution"), (std::vector<float>{200, 200}));
    auto* s = eng::Sprite::make();
    s->set_program_state(gray);
    EXPECT_EQ(s->program_state(), gray);
    EXPECT_EQ(eng::ProgramState::make_from_files("shader/none.vsh", "shader/gray.fsh"), nullptr);
}

TEST_F(LayoutTest, TheTreeDumpShowsKindsNamesAndRunningActions) {
    eng::Node* root = LayoutReader::create_node(kDialog);
    scene->add_child(root);
    auto* t = LayoutReader::create_timeline(kDialog);
    root->run_action(t);
    // The delay of 1 s keeps the sequence running, and no step is taken before the dump, so both
    // actions must be listed.
    auto* a = eng::sequence({eng::delay(1), eng::hide()});
    a->set_tag(42);
    root->run_action(a);
    std::string dump = eng::dump_tree(root);
    EXPECT_NE(dump.find("Panel \"panel_dialog\" pos=(0,0) size=(600,800)"), std::string::npos) << dump;
    // Actions appear in the order they were started, and a tag is added after a # sign. The
    // timeline has no tag set and shows its kind alone.
    EXPECT_NE(dump.find("actions=[Timeline,Sequence#42]"), std::string::npos) << dump;
    // The two leading spaces are part of the check: they are the indent of a node below the root.
    EXPECT_NE(dump.find("  Button \"button_close\" pos=(560,760)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Skeleton \"spine_box\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("track0=act_jump(loop)"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" hidden"), std::string::npos) << dump;
}

}  // namespace
