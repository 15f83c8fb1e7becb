// Timing of actions on the virtual clock, stopping them, and callbacks that tear down their
// own node or scene.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "tests/platform/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

// One callback as it fired or as it should fire. The expected list and the recorded one share this
// type, so they compare entry by entry.
struct Mark {
    std::string what;
    double when;
};

// Builds the action under test; `mark(x)` gives a call that records x with the clock's time.
using Builder = std::function<eng::Action*(std::function<eng::Call*(std::string)> mark)>;

// One row of the timing table: an action, the frame length to run it with, and the full list of
// calls it must make, in order. A missing or an extra call fails the row as much as a late one.
struct TimingCase {
    const char* name;
    Builder build;
    // Seconds per tick. Some rows pick a step that does not divide the action's durations, so that
    // calls fall due between two frames.
    double dt;
    double run_until;
    std::vector<Mark> expected;
};

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

// Builds the row's action with a recording `mark`, ticks the director by the row's dt and compares
// what was recorded. A call is expected at the clock time of the first frame that reaches its due
// time, not at the due time itself: with steps of 0.2, a call due at 0.5 is recorded at 0.6.
TEST_P(ActionTiming, CallsFireOnTheFrameThatReachesTheirTime) {
    const TimingCase& c = GetParam();
    std::vector<Mark> got;
    // The inner lambda copies `what`, because it runs during a later tick when this parameter is
    // gone. It holds `got` by reference, which works because all ticking happens inside this test
    // body.
    auto mark = [&got](std::string what) {
        return eng::call([&got, what] { got.push_back({what, eng::clock().now()}); });
    };
    auto* node = eng::Node::make();
    scene->add_child(node);
    // The loop below stops 1e-9 short of run_until. Ten steps of 0.1 add up to 0.9999999999999999
    // in floating point, and without that margin such a sum would let one more frame run.
    node->run_action(c.build(mark));
    while (eng::clock().now() < c.run_until - 1e-9) eng::director().tick(c.dt);
    // The sizes must stop the test here when they differ, since the loop below uses an index into
    // `got` to read `expected`.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].what, c.expected[i].what) << c.name << " #" << i;
        EXPECT_NEAR(got[i].when, c.expected[i].when, 1e-9) << c.name << " #" << i;
    }
}

const double kFrame = 1.0 / 60;

// In the repeat_forever row rounds end at 0.5, 1.0 and 1.5, and the 0.2 s frames that reach them
// are 0.6, 1.0 and 1.6. If the 0.1 left over at 0.6 were dropped, the second round would end at
// 1.1 and show at 1.2. In the float row 0.3f widens to about 0.30000001 and must still count as
// reached at 0.3. In the last row the instants wait for the first tick, and the 0.05 delay counts
// from the start, giving frame 3 rather than 4.
INSTANTIATE_TEST_SUITE_P(
    VirtualClock, ActionTiming,
    ::testing::Values(
        TimingCase{"delay then call", [](auto m) { return eng::sequence({eng::delay(0.3), m("a")}); },
                   kFrame, 1, {{"a", 0.3}}},
        TimingCase{"steps of 0.1 that sum to 0.30000000000000004",
                   [](auto m) { return eng::sequence({eng::delay(0.3), m("a")}); }, 0.1, 1, {{"a", 0.3}}},
        TimingCase{"nested sequences",
                   [](auto m) {
                       // Due times add up through the nesting: a at 0.1, b at 0.1 + 0.2 = 0.3, c
                       // at 0.3 + 0.25 + 0.25 = 0.8.
                       return eng::sequence({eng::sequence({eng::delay(0.1), m("a")}), eng::delay(0.2), m("b"),
                                             eng::sequence({eng::delay(0.25), eng::sequence({eng::delay(0.25), m("c")})})});
                   },
                   kFrame, 2, {{"a", 0.1}, {"b", 0.3}, {"c", 0.8}}},
        TimingCase{"spawn lasts as long as its longest part",
                   [](auto m) {
                       // The parts last 0.2, 0.5 and 0.4 s, so the spawn ends at 0.5. Both b and c
                       // are then due in the same frame, and b must come first because it belongs
                       // to the step before c.
                       return eng::sequence({eng::spawn({eng::sequence({eng::delay(0.2), m("a")}),
                                                         eng::sequence({eng::delay(0.5), m("b")}),
                                                         eng::move_by(0.4, {10, 0})}),
                                             m("c")});
                   },
                   kFrame, 1, {{"a", 0.2}, {"b", 0.5}, {"c", 0.5}}},
        TimingCase{"repeat n times",
                   [](auto m) { return eng::repeat(eng::sequence({eng::delay(0.25), m("a")}), 3); }, kFrame, 2,
                   {{"a", 0.25}, {"a", 0.5}, {"a", 0.75}}},
        TimingCase{"repeat forever carries the rest of a frame",
                   [](auto m) { return eng::repeat_forever(eng::sequence({eng::delay(0.5), m("a")})); }, 0.2, 1.7,
                   {{"a", 0.6}, {"a", 1.0}, {"a", 1.6}}},
        TimingCase{"thirds of a second",
                   [](auto m) {
                       // A third has no exact binary form, yet the calls must land on frames 20,
                       // 40 and 60. A rounding error that built up over the three delays would
                       // push one of them to the next frame.
                       return eng::sequence({eng::delay(1.0 / 3), m("a"), eng::delay(1.0 / 3), m("b"),
                                             eng::delay(1.0 / 3), m("c")});
                   },
                   kFrame, 2, {{"a", 1.0 / 3}, {"b", 2.0 / 3}, {"c", 1.0}}},
        TimingCase{"an eased sequence ends on time",
                   [](auto m) { return eng::ease(eng::EaseKind::sine_out, eng::sequence({eng::delay(0.4), m("a")})); },
                   kFrame, 1, {{"a", 0.4}}},
        TimingCase{"float durations", [](auto m) { return eng::sequence({eng::delay(0.3f), m("a"), eng::delay(1.7f), m("b")}); },
                   kFrame, 3, {{"a", 0.3}, {"b", 2.0}}},
        TimingCase{"instants in a row fire in one frame",
                   [](auto m) { return eng::sequence({m("a"), m("b"), eng::delay(0.05), m("c")}); }, kFrame, 1,
                   {{"a", kFrame}, {"b", kFrame}, {"c", 3 * kFrame}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, while the
        // row names hold spaces and dots. Names must also stay distinct after the replacement.
        std::string s = info.param.name;
        // The cast to unsigned char matters because isalnum is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Each firing starts the next delay from inside a tick. If the new action were also given that
// tick's 1/60 s, the second call would come one frame early, at about 1.983 instead of 2.0.
TEST_F(EngineTest, AnActionStartedByACallbackCountsFromTheNextFrame) {
    auto* node = eng::Node::make();
    scene->add_child(node);
    std::vector<double> at;
    // The lambda refers to itself through `arm`, so the variable needs a named std::function type
    // and has to outlive every step taken below.
    std::function<void()> arm = [&] {
        at.push_back(eng::clock().now());
        // The size is tested after the push, so the first and second firings start another round
        // and the third does not. Running on to 4 s then shows that nothing else fires.
        if (at.size() < 3) node->run_action(eng::sequence({eng::delay(1.0), eng::call(arm)}));
    };
    node->run_action(eng::sequence({eng::delay(1.0), eng::call(arm)}));
    step_to(4);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 1e-9);
    EXPECT_NEAR(at[1], 2.0, 1e-9);
    EXPECT_NEAR(at[2], 3.0, 1e-9);
}

// Two rules are checked: move_to finishes on its target bit for bit, and two move_by actions on
// one node add their shifts instead of overwriting each other.
TEST_F(EngineTest, MovesEndExactlyOnTheirTargetAndAddUp) {
    auto* a = eng::Node::make();
    auto* b = eng::Node::make();
    scene->add_child(a);
    scene->add_child(b);
    // With start values like these, start plus difference need not round back to the target, so
    // the exact comparison further down has something to catch.
    a->set_position(0.1f, 0.7f);
    a->run_action(eng::move_to(0.3, {0.3f, 123.456f}));
    b->run_action(eng::move_by(0.5, {100, 0}));
    b->run_action(eng::move_by(0.5, {0, 50}));
    step_to(0.15);
    // At 0.15 of 0.5 s each move is 30% done: 0.3 * 100 = 30 across and 0.3 * 50 = 15 up. If each
    // action wrote a position worked out from its own start, one of the two shifts would be lost.
    EXPECT_NEAR(b->x(), 30, 1e-3);
    EXPECT_NEAR(b->y(), 15, 1e-3);
    step_to(1);
    EXPECT_EQ(a->position(), (eng::Vec2{0.3f, 123.456f}));
    EXPECT_NEAR(b->x(), 100, 1e-3);
    EXPECT_NEAR(b->y(), 50, 1e-3);
}

// Five transforms run side by side in one spawn. The test looks once in mid-flight to see the path
// taken, then once after the end to see the final values.
TEST_F(EngineTest, TransformActionsReachTheirEndValues) {
    auto* n = eng::Sprite::make();
    scene->add_child(n);
    // From 350 to 10 the short way is +20 degrees, through 360, while the long way would be -340.
    // At half time the short way gives about 360 and the long way about 180.
    n->set_rotation(350);
    n->set_opacity(0);
    n->run_action(eng::spawn({eng::scale_to(0.2, 1.2f, 0.8f), eng::rotate_to(0.2, 10),
                              eng::fade_in(0.2), eng::jump_by(0.4, {40, 0}, 30, 2),
                              eng::bezier_to(0.2, {{0, 50}, {50, 50}, {60, 0}})}));
    step_to(0.1);
    EXPECT_GT(n->rotation(), 350);  // the short way round, through 360
    EXPECT_GT(n->y(), 20);          // half way through the first hop of the jump (+ the curve)
    step_to(1);
    EXPECT_FLOAT_EQ(n->scale_x(), 1.2f);
    EXPECT_FLOAT_EQ(n->scale_y(), 0.8f);
    // The turn passes through values above 360, but the node must end with the angle that was
    // asked for, 10, and not 370.
    EXPECT_FLOAT_EQ(n->rotation(), 10);
    EXPECT_EQ(n->opacity(), 255);
    // The curve ends at x = 60 and the jump, running at the same time, adds its own 40, so the
    // node stops at 100.
    EXPECT_NEAR(n->x(), 100, 1e-3);
    EXPECT_NEAR(n->y(), 0, 1e-3);
}

// Runs a percentage tween and a frame animation together, and checks that a name without a
// registered frame is left out of the animation.
TEST_F(EngineTest, ProgressAndFrameAnimation) {
    for (const char* f : {"f0.png", "f1.png", "f2.png"}) eng::sprite_frames().add_frame(f, {10, 10});
    auto* timer = eng::ProgressTimer::make(eng::Sprite::make_with_frame_name("f0.png"));
    // The sprite starts on f0, which is not in the animation, so seeing f1 later proves that the
    // animation set it.
    auto* sprite = eng::Sprite::make_with_frame_name("f0.png");
    scene->add_child(timer);
    scene->add_child(sprite);
    timer->run_action(eng::progress_from_to(0.5, 0, 80));
    auto* anim = eng::Animation::make_from_names({"f1.png", "missing.png", "f2.png"}, 0.1f);
    // "missing.png" was never registered and takes up no time slot: f2 follows f1 directly, from
    // 0.1 to 0.2 s.
    ASSERT_EQ(anim->frames().size(), 2u);
    sprite->run_action(eng::animate(anim));
    step_to(0.05);
    EXPECT_EQ(sprite->frame_name(), "f1.png");
    step_to(0.25);
    // 0.25 of 0.5 s is half of the way from 0 to 80, hence 40. The animation ended at 0.2 s, and
    // its last frame stays on the sprite.
    EXPECT_NEAR(timer->percentage(), 40, 1e-3);
    EXPECT_EQ(sprite->frame_name(), "f2.png");
    step_to(1);
    EXPECT_FLOAT_EQ(timer->percentage(), 80);
}

// The ends are compared exactly, without a tolerance. A plain exponential 2^(10(t-1)), for
// example, gives about 0.00098 at t = 0, so an ease that did not treat its ends specially would
// start with a small jump.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    using K = eng::EaseKind;
    for (K k : {K::sine_in, K::sine_out, K::sine_in_out, K::quad_in, K::quad_out, K::quad_in_out,
                K::cubic_in, K::cubic_out, K::cubic_in_out, K::expo_in, K::expo_out, K::expo_in_out,
                K::back_in, K::back_out, K::elastic_in, K::elastic_out}) {
        EXPECT_EQ(eng::ease_value(k, 0), 0) << int(k);
        EXPECT_EQ(eng::ease_value(k, 1), 1) << int(k);
    }
    // Worked by hand: quad_out is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(eng::ease_value(K::quad_out, 0.5), 0.75, 1e-12);
    EXPECT_NEAR(eng::ease_value(K::sine_in_out, 0.5), 0.5, 1e-12);
    EXPECT_GT(eng::ease_value(K::back_out, 0.7), 1.0);  // overshoots
}

// Values of the textbook curves at a few points (back with s = 1.70158, elastic with a
// period of 0.3).
struct CurvePoint {
    eng::EaseKind kind;
    double t;
    double value;
};

class EasingCurve : public ::testing::TestWithParam<CurvePoint> {};

// Checks interior points, where the test of the ends above cannot tell one curve from another.
TEST_P(EasingCurve, MatchesTheStandardCurve) {
    const CurvePoint& c = GetParam();
    EXPECT_NEAR(eng::ease_value(c.kind, c.t), c.value, 1e-9) << int(c.kind) << " at " << c.t;
}

using K = eng::EaseKind;
// Two rows worked out: back_in at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, and
// elastic_out at 0.1 is 1 + 2^-1 * sin(30 degrees) = 1.25. The in_out curves are read on both
// sides of the middle, since each half has its own formula.
INSTANTIATE_TEST_SUITE_P(
    Standard, EasingCurve,
    ::testing::Values(CurvePoint{K::sine_in, 0.5, 0.29289321881345248}, CurvePoint{K::sine_out, 0.5, 0.70710678118654752},
                      CurvePoint{K::sine_in_out, 0.25, 0.14644660940672624}, CurvePoint{K::sine_in_out, 0.75, 0.85355339059327376},
                      CurvePoint{K::quad_in, 0.5, 0.25}, CurvePoint{K::quad_out, 0.25, 0.4375},
                      CurvePoint{K::quad_in_out, 0.25, 0.125}, CurvePoint{K::quad_in_out, 0.75, 0.875},
                      CurvePoint{K::cubic_in, 0.5, 0.125}, CurvePoint{K::cubic_out, 0.5, 0.875},
                      CurvePoint{K::cubic_in_out, 0.25, 0.0625}, CurvePoint{K::cubic_in_out, 0.75, 0.9375},
                      CurvePoint{K::expo_in, 0.5, 0.03125}, CurvePoint{K::expo_out, 0.5, 0.96875},
                      CurvePoint{K::expo_in_out, 0.25, 0.015625}, CurvePoint{K::expo_in_out, 0.75, 0.984375},
                      CurvePoint{K::back_in, 0.5, -0.0876975}, CurvePoint{K::back_out, 0.5, 1.0876975},
                      CurvePoint{K::elastic_in, 0.5, -0.015625}, CurvePoint{K::elastic_out, 0.1, 1.25},
                      CurvePoint{K::elastic_out, 0.5, 1.015625}));

// An overshooting curve carries moves, scales and turns past their end and back, also
// through a spawn and the last step of a sequence; the final frame lands exactly.
struct OvershootCase {
    const char* name;
    eng::EaseKind kind;
    std::function<eng::FiniteTimeAction*()> build;
    // Picks the one value of the node that the action changes, so that a single test body serves
    // moves, turns and scales.
    std::function<float(const eng::Node*)> read;
    float end;
    bool above;  // passes above the end (else dips below the start, 0)
};

class Overshoot : public EngineTest, public ::testing::WithParamInterface<OvershootCase> {};

// Follows the lowest and highest value over the whole run, because a check of the end value alone
// would also pass for a curve that was cut off at 0 and 1.
TEST_P(Overshoot, EasedTransformsFollowTheCurvePastTheirEnd) {
    const auto& c = GetParam();
    auto* n = eng::Node::make();
    scene->add_child(n);
    n->run_action(eng::ease(c.kind, c.build()));
    float lo = c.read(n), hi = c.read(n);
    // 70 frames are about 1.17 s, a little more than the one second each action lasts, so the last
    // reads also show that the value stays at its end.
    for (int i = 0; i < 70; ++i) {
        eng::director().tick(1.0 / 60);
        lo = std::min(lo, c.read(n));
        hi = std::max(hi, c.read(n));
    }
    // The 5% margin is about half of what the back curves give. For the scale row the peak is near
    // 1 + 2 * 1.1 = 3.2 against a limit of 3.15. For the dipping row the low point is near -10
    // against -5.
    if (c.above) EXPECT_GT(hi, c.end * 1.05f) << c.name;
    else EXPECT_LT(lo, -0.05f * c.end) << c.name;
    EXPECT_FLOAT_EQ(c.read(n), c.end) << c.name;
}

// The composite rows test how progress outside 0 to 1 passes through a container. At an eased
// progress of 1.1 the second 0.5 s step of the sequence stands at (1.1 - 0.5) / 0.5 = 1.2, so x is
// 50 + 60 = 110.
INSTANTIATE_TEST_SUITE_P(
    Easing, Overshoot,
    ::testing::Values(
        OvershootCase{"move_to", K::back_out, [] { return eng::move_to(1, {100, 0}); },
                      [](const eng::Node* n) { return n->x(); }, 100, true},
        OvershootCase{"rotate_by", K::elastic_out, [] { return eng::rotate_by(1, 90); },
                      [](const eng::Node* n) { return n->rotation(); }, 90, true},
        OvershootCase{"scale_in_a_spawn", K::back_out,
                      [] { return eng::spawn({eng::scale_to(1, 3), eng::delay(0.5)}); },
                      [](const eng::Node* n) { return n->scale(); }, 3, true},
        OvershootCase{"last_step_of_a_sequence", K::back_out,
                      [] { return eng::sequence({eng::move_by(0.5, {50, 0}), eng::move_by(0.5, {50, 0})}); },
                      [](const eng::Node* n) { return n->x(); }, 100, true},
        OvershootCase{"first_round_of_a_repeat_dips", K::back_in,
                      [] { return eng::repeat(eng::move_by(0.5, {50, 0}), 2); },
                      [](const eng::Node* n) { return n->x(); }, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- stopping

TEST_F(EngineTest, StopByTagEndsOnlyThatAction) {
    auto* n = eng::Node::make();
    scene->add_child(n);
    std::vector<std::string> fired;
    // Makes an action that records its label after 0.2 s. `what` is captured as a pointer, which
    // is enough because the callers pass string literals.
    auto tagged = [&](int tag, const char* what) {
        auto* a = eng::sequence({eng::delay(0.2), eng::call([&fired, what] { fired.push_back(what); })});
        a->set_tag(tag);
        return a;
    };
    n->run_action(tagged(7, "a"));
    n->run_action(tagged(8, "b"));
    n->run_action(tagged(7, "c"));
    step_to(0.1);
    n->stop_action_by_tag(7);  // the first with tag 7
    // Only "a" has gone. "c" has the same tag and goes on, so a lookup of tag 7 still finds an
    // action.
    EXPECT_EQ(n->running_action_count(), 2u);
    EXPECT_NE(n->action_by_tag(7), nullptr);
    step_to(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "c"}));

    // Started at 0.5 s, these two would fire at 0.7. Running to 1 s with the list still at two
    // entries shows that both were stopped, not just the first with tag 9.
    n->run_action(tagged(9, "d"));
    n->run_action(tagged(9, "e"));
    n->stop_all_actions_by_tag(9);
    step_to(1);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(n->running_action_count(), 0u);
}

// Compares both kinds of removal. With cleanup, actions and timers of the whole subtree are
// dropped. Without it, they stand still while the node is off the scene.
TEST_F(EngineTest, RemovalWithCleanupStopsPendingCallbacksAndWithoutItOnlyPausesThem) {
    auto* kept = eng::Node::make();
    auto* parent = eng::Node::make();
    auto* child = eng::Node::make();
    scene->add_child(kept);
    scene->add_child(parent);
    parent->add_child(child);
    int calls = 0;
    auto bump = [&calls](double) { ++calls; };
    child->run_action(eng::sequence({eng::delay(0.3), eng::call([&] { ++calls; })}));
    child->schedule_once("later", bump, 0.3);
    // This call adds 100 while the others add 1, so the total tells which of them ran: exactly 100
    // means the untouched node's call and neither of the child's.
    kept->run_action(eng::sequence({eng::delay(0.3), eng::call([&] { calls += 100; })}));
    step_to(0.1);
    parent->remove_from_parent(true);  // the child goes with it
    step_to(1);
    EXPECT_EQ(calls, 100);

    // Without cleanup the action waits and resumes with the time it had left.
    auto* paused = eng::Node::make();
    scene->add_child(paused);
    double fired_at = -1;
    paused->run_action(eng::sequence({eng::delay(0.5), eng::call([&] { fired_at = eng::clock().now(); })}));
    step_to(1.2);
    // Once the scene lets go of the node, this reference is what keeps it alive until it is added
    // again.
    eng::RefPtr<eng::Node> hold(paused);
    paused->remove_from_parent(false);
    step_to(2);
    EXPECT_LT(fired_at, 0);
    scene->add_child(paused);
    step_to(3);
    // The action started at 1.0 and had used 0.2 of its 0.5 s when the node left at 1.2. Added
    // again at 2.0 with 0.3 s left, it fires at 2.3.
    EXPECT_NEAR(fired_at, 2.3, 1e-9);
}

// A node that notes its destruction; its update hook runs `on_update`.
class Probe : public eng::Node {
public:
    // The flag belongs to the caller and is written by the destructor, so it has to outlive the
    // node.
    explicit Probe(bool* gone) : gone_(gone) {}
    ~Probe() override { *gone_ = true; }
    static Probe* make(bool* gone) { return eng::make_ref<Probe>(gone); }
    void update(double) override {
        if (on_update) on_update();
    }
    // May be left empty, in which case update does nothing. The closure is stored inside the node,
    // so it would be destroyed along with the node if the node were freed during the call.
    std::function<void()> on_update;
private:
    bool* gone_;
};

TEST_F(EngineTest, ACallbackThatRemovesItsOwnNodeEndsItsSequenceSafely) {
    bool gone = false;
    bool later = false;
    bool alive_inside = false;
    auto* n = Probe::make(&gone);
    scene->add_child(n);
    // The node is captured as a plain pointer on purpose: a counted reference here would keep it
    // alive and hide what the test measures.
    n->run_action(eng::sequence({eng::delay(0.1), eng::call([n, &gone, &alive_inside] {
                                     n->remove_from_parent();
                                     alive_inside = !gone;  // the engine keeps it until the call returns
                                 }),
                                 eng::call([&] { later = true; })}));
    // A second action on the same node, due in the very frame in which the first one removes it.
    // It shares the `later` flag, so one check covers both the next step of the sequence and this
    // action.
    n->run_action(eng::sequence({eng::delay(0.1), eng::call([&] { later = true; })}));
    step_to(0.5);
    EXPECT_TRUE(alive_inside);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(later);
}

// Every way the engine calls into a node (an action's call, a repeating timer, a scheduled
// call, the update hook), on the node itself or on a child of a dialog: the callee removes
// its node or closes the dialog, and both stay alive until it returns, then go.
struct SelfRemovalCase {
    const char* name;
    // When true, the callback sits on a child and removes the child's parent, so two nodes must
    // survive the call instead of one.
    bool child_closes_dialog;
    int way;  // 0 action call, 1 repeating timer, 2 scheduled call, 3 update hook
    // GoogleTest finds this by argument lookup and prints the row's name. Without it a failure
    // would show the struct as raw bytes.
    friend void PrintTo(const SelfRemovalCase& c, std::ostream* os) { *os << c.name; }
};

class SelfRemoval : public EngineTest, public ::testing::WithParamInterface<SelfRemovalCase> {};

TEST_P(SelfRemoval, TheCalleeOutlivesTheRemovalUntilItReturns) {
    const SelfRemovalCase& c = GetParam();
    bool dialog_gone = false, node_gone = false;
    auto* dialog = Probe::make(&dialog_gone);
    scene->add_child(dialog);
    // In the simple rows the callee and the dialog are one node. node_gone then has no node to set
    // it and stays false.
    Probe* node = dialog;
    if (c.child_closes_dialog) {
        node = Probe::make(&node_gone);
        dialog->add_child(node);
    }
    int calls = 0;
    bool alive_inside = false;
    std::string name_inside;
    // `node` is captured by value and the rest by reference. The locals stay valid because every
    // call happens during step_to below, inside this function.
    auto close = [&, node] {
        ++calls;
        (c.child_closes_dialog ? static_cast<eng::Node*>(dialog) : node)->remove_from_parent();
        alive_inside = !dialog_gone && !node_gone;
        node->set_name("closed");  // still usable after the removal
        name_inside = node->name();
    };
    switch (c.way) {
        case 0: node->run_action(eng::sequence({eng::delay(0.1), eng::call(close)})); break;
        case 1: node->schedule("close", [close](double) { close(); }, 0.1); break;
        case 2: node->schedule_once("close", [close](double) { close(); }, 0.1); break;
        // The hook must be set before updates are scheduled, or an update could find it empty.
        default: node->on_update = close; node->schedule_update(); break;
    }
    step_to(0.5);
    // The timer and the update hook would run many times in 0.5 s. A count of one shows that the
    // removal also ended further calls.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(alive_inside);
    EXPECT_EQ(name_inside, "closed");
    EXPECT_TRUE(dialog_gone);
    // Closing the dialog must free its child too. In the rows without a child the flag has to be
    // false still.
    EXPECT_EQ(node_gone, c.child_closes_dialog);
    EXPECT_EQ(scene->child_count(), 0u);
}

// Four ways of being called, each on the dialog itself and on a child of it, make the eight rows.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, SelfRemoval,
    ::testing::Values(SelfRemovalCase{"action_call", false, 0}, SelfRemovalCase{"timer", false, 1},
                      SelfRemovalCase{"scheduled_call", false, 2}, SelfRemovalCase{"update_hook", false, 3},
                      SelfRemovalCase{"child_action_call_closes_dialog", true, 0},
                      SelfRemovalCase{"child_timer_closes_dialog", true, 1},
                      SelfRemovalCase{"child_scheduled_call_closes_dialog", true, 2},
                      SelfRemovalCase{"child_update_hook_closes_dialog", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RemoveSelfAndSchedulesOfRemovedNodes) {
    bool gone = false;
    auto* n = Probe::make(&gone);
    scene->add_child(n);
    int ticks = 0;
    n->schedule("count", [&](double) { ++ticks; }, 0.1);
    n->run_action(eng::sequence({eng::delay(0.35), eng::remove_self()}));
    step_to(1);
    EXPECT_TRUE(gone);
    // The timer runs at 0.1, 0.2 and 0.3 s. The node removes itself at 0.35, so the run at 0.4 and
    // those after it never come.
    EXPECT_EQ(ticks, 3);
}

// The callback replaces the scene that its own node hangs in. The switch must drop the old scene
// with its layer, yet let the running call return first and not go on to the next step of the
// sequence.
TEST_F(EngineTest, ACallbackThatReplacesTheRunningSceneIsSafe) {
    bool old_gone = false;
    bool next_ran = false;
    auto* layer = Probe::make(&old_gone);
    scene->add_child(layer);
    eng::Scene* next = nullptr;
    // `next` is captured by reference because the new scene is made only when the call runs. The
    // check below then compares the director's scene with it.
    layer->run_action(eng::sequence({eng::delay(0.2), eng::call([&next] {
                                         next = eng::Scene::make();
                                         eng::director().replace_scene(next);
                                     }),
                                     eng::call([&] { next_ran = true; })}));
    step_to(0.5);
    EXPECT_EQ(eng::director().running_scene(), next);
    EXPECT_TRUE(old_gone);
    EXPECT_FALSE(next_ran);
}

TEST_F(EngineTest, TimersRepeatAndCanBeReplaced) {
    auto* n = eng::Node::make();
    scene->add_child(n);
    std::vector<double> at;
    // The last three arguments are the interval, the number of calls and the first delay: calls
    // come at 0.2, 0.7 and 1.2, then stop, although the clock runs on to 3.
    n->schedule("t", [&](double) { at.push_back(eng::clock().now()); }, 0.5, 3, 0.2);
    step_to(3);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.2, 1e-9);
    EXPECT_NEAR(at[2], 1.2, 1e-9);
    int frames = 0;
    // The key "t" is used again for a new callback. With no interval given it runs once per frame,
    // so five frames make five calls.
    n->schedule("t", [&](double) { ++frames; });  // every frame
    eng::director().step_frames(5);
    EXPECT_EQ(frames, 5);
    n->unschedule("t");
    eng::director().step_frames(5);
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(n->is_scheduled("t"));
}

}  // namespace
