// Nodes: ownership and the pool, child order, coordinate conversion, scenes and input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Events.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "tests/platform/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

// Reports its own destruction through a flag that lives outside the node. A test can therefore ask
// whether the node was freed without reading the node's memory, and the bool has to outlive the
// node because the destructor writes to it.
class Probe : public eng::Node {
public:
    explicit Probe(bool* gone) : gone_(gone) {}
    ~Probe() override { *gone_ = true; }
    static Probe* make(bool* gone) { return eng::make_ref<Probe>(gone); }
private:
    bool* gone_;
};

TEST_F(EngineTest, ThePoolFreesWhatNobodyRetainedAtTheEndOfTheFrame) {
    bool loose_gone = false, kept_gone = false;
    Probe::make(&loose_gone);
    auto* kept = Probe::make(&kept_gone);
    scene->add_child(kept);
    EXPECT_EQ(kept->ref_count(), 2);  // the pool and the parent
    EXPECT_FALSE(loose_gone);
    eng::director().tick(0.01);
    EXPECT_TRUE(loose_gone);
    EXPECT_FALSE(kept_gone);
    // Reading the count is valid here because the scene still holds the node. The next call drops
    // that last reference, so from then on only the flag may be read, not the pointer.
    EXPECT_EQ(kept->ref_count(), 1);
    kept->remove_from_parent();
    EXPECT_TRUE(kept_gone);
}

TEST_F(EngineTest, TheLiveCountFollowsEveryNodeFromMakingToFreeing) {
    // Counts are compared with this starting value, since nodes made before the test body, such as
    // the scene, may already be counted.
    const std::size_t before = eng::Node::live_count();
    bool gone = false;
    auto* parent = eng::Node::make();
    parent->add_child(Probe::make(&gone));
    scene->add_child(parent);
    EXPECT_EQ(eng::Node::live_count(), before + 2);
    eng::director().tick(0.01);
    EXPECT_EQ(eng::Node::live_count(), before + 2);  // kept by the scene
    // Frees two nodes with one call: after the tick the parent has the scene's reference alone and
    // the probe has the parent's alone, so the parent's destruction takes the probe with it.
    parent->remove_from_parent();
    EXPECT_TRUE(gone);
    EXPECT_EQ(eng::Node::live_count(), before);
}

// Follows one node from each of two batches. A batch is identified by the number begin_batch()
// returns, and a node keeps counting towards its own batch until it is freed, even after a newer
// batch has begun.
TEST_F(EngineTest, NodesAreCountedInTheBatchCurrentWhenTheyWereMade) {
    const int first = eng::Node::begin_batch();
    auto* a = eng::Node::make();
    scene->add_child(a);
    const int second = eng::Node::begin_batch();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(eng::Node::current_batch(), second);
    bool gone = false;
    a->add_child(Probe::make(&gone));  // made in the second batch, whatever its parent
    eng::director().tick(0.01);        // the pool lets go; the scene keeps them
    EXPECT_EQ(eng::Node::live_in_batch(first), 1u);
    EXPECT_EQ(eng::Node::live_in_batch(second), 1u);
    a->remove_from_parent();
    EXPECT_TRUE(gone);
    EXPECT_EQ(eng::Node::live_in_batch(first), 0u);
    EXPECT_EQ(eng::Node::live_in_batch(second), 0u);
    // A number that no batch has had yet, or a negative one, reads as zero rather than failing.
    EXPECT_EQ(eng::Node::live_in_batch(second + 1), 0u);
    EXPECT_EQ(eng::Node::live_in_batch(-1), 0u);
}

// Checks the child list as a string of names. Arrivals a(1), b(0), c(1), d(-1) sort to d, b, a, c:
// a stays ahead of c because it came first at the same z.
TEST_F(EngineTest, ChildrenAreOrderedByZThenByArrival) {
    auto* p = eng::Node::make();
    auto add = [p](const char* name, int z) {
        auto* n = eng::Node::make();
        n->set_name(name);
        p->add_child(n, z);
        return n;
    };
    add("a", 1);
    auto* b = add("b", 0);
    add("c", 1);
    add("d", -1);
    auto names = [p] {
        std::string s;
        for (auto* c : p->children()) s += c->name();
        return s;
    };
    EXPECT_EQ(names(), "dbac");
    // Reordering counts as a new arrival at the new z, so b goes behind a and c although it was
    // added before c.
    p->reorder_child(b, 1);  // now after its equal-z siblings
    EXPECT_EQ(names(), "dacb");
    EXPECT_EQ(p->child_by_name("c")->local_z(), 1);
    EXPECT_EQ(p->child_by_name("x"), nullptr);
    // A node cannot be added twice, nor under its own subtree.
    auto* other = eng::Node::make();
    // Refused because b already has a parent. The next two calls would make a node its own
    // ancestor: p holds b, so b cannot hold p, and p cannot hold itself.
    EXPECT_FALSE(other->add_child(b));
    EXPECT_FALSE(b->add_child(p));
    EXPECT_FALSE(p->add_child(p));
}

// Two nodes share the name x to tell search orders apart. The expected one lies two levels down
// under the first child, the other directly under the root at a higher z, so a search level by
// level would return the wrong one.
TEST_F(EngineTest, FindByNameIsDepthFirstPreOrder) {
    auto* root = eng::Node::make();
    root->set_name("root");
    auto* first = eng::Node::make();
    auto* deep = eng::Node::make();
    deep->set_name("x");
    auto* later = eng::Node::make();
    later->set_name("x");
    root->add_child(first, 0);
    first->add_child(deep);
    root->add_child(later, 1);
    EXPECT_EQ(eng::find_by_name(root, "x"), deep);
    // The search starts with the given node itself, not with its children. A null start is allowed
    // and finds nothing.
    EXPECT_EQ(eng::find_by_name(root, "root"), root);
    EXPECT_EQ(eng::find_by_name(nullptr, "x"), nullptr);
    EXPECT_EQ(eng::as<eng::Sprite>(deep), nullptr);
}

// One parent and child set-up with a point in the child's own space and the same point in the
// world. Rotations are in degrees, clockwise with y pointing up.
struct ConversionCase {
    const char* name;
    eng::Vec2 outer_pos;
    float outer_scale;
    float outer_rotation;
    eng::Vec2 inner_pos;
    eng::Vec2 inner_anchor;
    eng::Size inner_size;
    float inner_scale_x, inner_scale_y;
    float inner_rotation;
    eng::Vec2 local;
    eng::Vec2 world;
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

// Converts the point both ways, so that an error in the inverse shows even where the forward
// direction is right. The child's scale and rotation act around its anchor, then its position is
// added, then the parent does the same.
TEST_P(Conversion, WorldAndNodeSpaceThroughParents) {
    const auto& c = GetParam();
    auto* outer = eng::Node::make();
    auto* inner = eng::Node::make();
    outer->add_child(inner);
    outer->set_position(c.outer_pos);
    outer->set_scale(c.outer_scale);
    outer->set_rotation(c.outer_rotation);
    inner->set_position(c.inner_pos);
    inner->set_anchor(c.inner_anchor);
    inner->set_content_size(c.inner_size);
    inner->set_scale(c.inner_scale_x, c.inner_scale_y);
    inner->set_rotation(c.inner_rotation);
    eng::Vec2 w = inner->to_world_space(c.local);
    // The tolerance covers the rounding that float scaling and rotation bring in.
    EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.name;
    eng::Vec2 back = inner->to_node_space(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    // This suite derives from plain TestWithParam and not from EngineTest, and no frame is ticked
    // here, so the pool is emptied by hand to release both nodes.
    eng::pool::drain();
}

// The last case, step by step: the anchor of a 20 by 20 node moves (0,0) to (-10,-10), the turn by
// -90 gives (10,-10), the position gives (15,-5), the parent's scale gives (30,-10), its half turn
// gives (-30,10), and its position gives (-20,20).
INSTANTIATE_TEST_SUITE_P(
    Transforms, Conversion,
    ::testing::Values(
        ConversionCase{"translate", {100, 50}, 1, 0, {10, 20}, {0, 0}, {}, 1, 1, 0, {1, 2}, {111, 72}},
        ConversionCase{"scaled parent", {100, 50}, 2, 0, {10, 20}, {0, 0}, {}, 1, 1, 0, {1, 2}, {122, 94}},
        ConversionCase{"parent turned 90 clockwise", {100, 50}, 1, 90, {10, 0}, {0, 0}, {}, 1, 1, 0, {0, 0}, {100, 40}},
        ConversionCase{"anchor in the middle", {0, 0}, 1, 0, {200, 200}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {0, 0}, {150, 150}},
        ConversionCase{"scaled and turned parent, own x/y scale", {0, 0}, 0.5f, 90, {100, 0}, {0, 0}, {}, 2, 3, 0, {0, 10}, {15, -50}},
        ConversionCase{"both turned and anchored", {10, 10}, 2, 180, {5, 5}, {0.5f, 0.5f}, {20, 20}, 1, 1, -90, {0, 0}, {-20, 20}}),
    [](const auto& info) {
        std::string s = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, while the
        // case names contain spaces, a comma and a slash. The cast matters because isalnum is
        // undefined for negative char values.
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(EngineTest, BoundingBoxAndCascadingOpacity) {
    auto* p = eng::Node::make();
    auto* c = eng::Sprite::make();
    p->add_child(c);
    c->set_content_size({40, 20});
    c->set_position(100, 100);
    c->set_scale(2);
    eng::Rect bb = c->bounding_box();
    // The sprite is centred on its position: 40x20 at scale 2 is 80x40, so the corner lies at
    // (100-40, 100-20) = (60, 80).
    EXPECT_EQ(bb, (eng::Rect{60, 80, 80, 40}));
    p->set_opacity(128);
    c->set_opacity(128);
    EXPECT_EQ(c->displayed_opacity(), 128);
    p->set_cascade_opacity(true);
    // With cascading on, the parent's opacity multiplies the child's: 128 * 128 / 255 is about 64.
    // Before that the child showed its own 128, whatever the parent had.
    EXPECT_EQ(c->displayed_opacity(), 64);
}

// ---------------------------------------------------------------- scenes

TEST_F(EngineTest, ACoveredSceneKeepsRunningButOnlyTheTopSceneHearsInput) {
    // Gives the covered scene a timed action and a touch listener, then pushes a second scene over
    // it. The action has to fire while covered, whereas the tap has to go unheard.
    auto* home = eng::Layer::make();
    scene->add_child(home);
    int touches = 0;
    auto* l = eng::TouchListener::make();
    l->on_began = [&](eng::Touch*, eng::Event*) { ++touches; return true; };
    eng::events().add(l, home);
    int delayed = 0;
    home->run_action(eng::sequence({eng::delay(0.3), eng::call([&] { ++delayed; })}));

    auto* game = eng::Scene::make();
    eng::director().push_scene(game);
    EXPECT_EQ(eng::director().running_scene(), game);
    EXPECT_TRUE(home->running());
    eng::events().tap({10, 10});
    step_to(0.5);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(touches, 0);

    // Uncovering the scene is enough for its listener to hear taps again; it is not registered a
    // second time.
    eng::director().pop_scene();
    EXPECT_EQ(eng::director().running_scene(), scene);
    eng::events().tap({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(EngineTest, ReplaceAndPopLeaveAndCleanUp) {
    bool gone = false;
    auto* layer = Probe::make(&gone);
    scene->add_child(layer);
    int fired = 0;
    layer->run_action(eng::sequence({eng::delay(0.2), eng::call([&] { ++fired; })}));
    // Without this frame the pool would still hold the layer, and it would survive the scene
    // change, so the check of the flag below would fail.
    eng::director().tick(0.01);  // the pool lets go of the factory's reference
    eng::director().replace_scene(eng::Scene::make());
    EXPECT_TRUE(gone);
    // Goes well past the 0.2 second delay to show that the pending action went away with its node.
    step_to(1);
    EXPECT_EQ(fired, 0);
    // Pops the last scene, which leaves the director with none, and a frame must still be possible
    // in that state.
    eng::director().pop_scene();
    EXPECT_EQ(eng::director().running_scene(), nullptr);
    eng::director().tick(0.1);  // nothing runs, nothing breaks
}

// ---------------------------------------------------------------- touches and keys

struct ClaimCase {
    const char* name;
    bool top_claims;
    // Takes effect only together with a claim: in the not_claimed case this is true, yet the lower
    // listener still gets the touch.
    bool top_swallows;
    int lower_began;  // began calls of the lower listener
    int lower_ended;
    int top_ended;
};

// EngineTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class TouchClaim : public EngineTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TouchClaim, ClaimingAndSwallowingFollowTheDrawingOrder) {
    const auto& c = GetParam();
    auto* lower = eng::Layer::make();
    auto* upper = eng::Layer::make();
    scene->add_child(upper, 2);  // added first, but drawn on top
    scene->add_child(lower, 1);
    int lower_began = 0, lower_ended = 0, top_began = 0, top_ended = 0;
    auto* lt = eng::TouchListener::make();
    lt->on_began = [&](eng::Touch*, eng::Event*) { ++lower_began; return true; };
    lt->on_ended = [&](eng::Touch*, eng::Event*) { ++lower_ended; };
    auto* ut = eng::TouchListener::make();
    ut->swallow = c.top_swallows;
    ut->on_began = [&](eng::Touch*, eng::Event*) {
        ++top_began;
        EXPECT_EQ(lower_began, 0);  // asked first
        return c.top_claims;
    };
    ut->on_ended = [&](eng::Touch*, eng::Event*) { ++top_ended; };
    // The lower listener is registered first, so neither registration nor the order of add_child
    // can explain why the upper one is asked first. That leaves z.
    eng::events().add(lt, lower);
    eng::events().add(ut, upper);
    eng::events().touch_began(1, {5, 5});
    // Neither listener sets on_moved, so a move must also be accepted by a claiming listener that
    // lacks this callback.
    eng::events().touch_moved(1, {6, 6});
    eng::events().touch_ended(1, {7, 7});
    EXPECT_EQ(top_began, 1);
    EXPECT_EQ(lower_began, c.lower_began);
    EXPECT_EQ(lower_ended, c.lower_ended);
    EXPECT_EQ(top_ended, c.top_ended);
}

INSTANTIATE_TEST_SUITE_P(
    Listeners, TouchClaim,
    ::testing::Values(ClaimCase{"claimed_and_swallowed", true, true, 0, 0, 1},
                      ClaimCase{"claimed_not_swallowed", true, false, 1, 1, 1},
                      ClaimCase{"not_claimed", false, true, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A layer that removes itself while the engine is still calling it. Results leave through pointers
// to variables of the test, since the layer itself may be gone when they are checked.
class SelfClosing : public eng::Layer {
public:
    SelfClosing(bool* gone, bool* alive_inside, eng::Vec2* moved)
        : gone_(gone), alive_inside_(alive_inside), moved_(moved) {}
    ~SelfClosing() override { *gone_ = true; }
    bool init() override {
        if (!Layer::init()) return false;
        enable_touch(true);
        enable_keys();
        return true;
    }
    bool on_touch_began(eng::Touch* t, eng::Event*) override {
        start = t->location;
        // Claims the touch; without the claim on_touch_ended would not be called and the layer
        // would not close.
        return true;
    }
    void on_touch_ended(eng::Touch* t, eng::Event*) override {
        moved = t->location - start;
        remove_from_parent();  // closes itself inside its own handler
        *alive_inside_ = !*gone_;  // the layer lives until the handler returns
        *moved_ = moved;
        // Writes to a member after the removal, which is valid only while something still keeps
        // the layer alive during the call.
        name_ = "still alive";
    }
    void on_key_released(eng::KeyCode k, eng::Event*) override { keys.push_back(static_cast<int>(k)); }
    eng::Vec2 start, moved;
    std::vector<int> keys;
private:
    bool* gone_;
    bool* alive_inside_;
    eng::Vec2* moved_;
};

TEST_F(EngineTest, AHandlerMayRemoveItsOwnLayer) {
    bool gone = false, alive_inside = false;
    eng::Vec2 moved;
    auto* dialog = eng::make_ref<SelfClosing>(&gone, &alive_inside, &moved);
    scene->add_child(dialog);
    eng::events().key(eng::KeyCode::back);
    eng::events().key(eng::KeyCode::backspace);
    // One key() call leads to one release, recorded in order, so two calls give exactly two
    // entries.
    EXPECT_EQ(dialog->keys, (std::vector<int>{6, 7}));
    eng::director().tick(0.01);  // the pool lets go of the factory's reference
    eng::events().touch_began(0, {10, 10});
    eng::events().touch_moved(0, {20, 15});
    eng::events().touch_ended(0, {30, 40});
    EXPECT_TRUE(alive_inside);
    // Measured from the start to the end of the touch, (30-10, 40-10); the move in between has no
    // part in it. The dialog has been freed by now, so its pointer must not be used.
    EXPECT_EQ(moved, (eng::Vec2{20, 30}));
    EXPECT_TRUE(gone);
    // Removing the layer also has to take its touch and key listeners out of the dispatcher.
    EXPECT_EQ(eng::events().listener_count(), 0u);
    EXPECT_EQ(eng::events().active_touch_count(), 0u);
}

TEST_F(EngineTest, TouchLocationsInViewCoordinates) {
    auto* layer = eng::Layer::make();
    scene->add_child(layer);
    eng::Touch seen;
    auto* l = eng::TouchListener::make();
    l->on_began = [](eng::Touch*, eng::Event*) { return true; };
    // Copies the touch, so the test can inspect it after the call and clear it before the next
    // move.
    l->on_moved = [&](eng::Touch* t, eng::Event*) { seen = *t; };
    eng::events().add(l, layer);
    eng::events().touch_began(3, {100, 1900});
    eng::events().touch_moved(3, {110, 1880});
    // View coordinates count y downwards from the top, and the numbers imply a height of 1920:
    // 1920 - 1900 = 20 and 1920 - 1880 = 40. The delta is not flipped, so it stays (10, -20).
    EXPECT_EQ(seen.start_location_in_view(), (eng::Vec2{100, 20}));
    EXPECT_EQ(seen.location_in_view(), (eng::Vec2{110, 40}));
    EXPECT_EQ(seen.delta(), (eng::Vec2{10, -20}));
    // A paused or removed node hears nothing.
    layer->pause();
    seen = {};
    eng::events().touch_moved(3, {120, 1800});
    // A cleared touch has id 0 while the one sent has id 3, so a zero shows that the handler did
    // not run.
    EXPECT_EQ(seen.id, 0);
}

}  // namespace
