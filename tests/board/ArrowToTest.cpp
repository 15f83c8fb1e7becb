// The arrow action: the Bezier point and the heading at a step, the exact arrival, a flight
// whose target something else moves, the copy, and the missing reverse.
#include <gtest/gtest.h>

#include <cmath>

#include "board/ArrowTo.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "tests/support/BoardFixture.h"

namespace {

constexpr double kDegrees = 57.29578;

// The curve of the examples: from (0, 0) to (100, 0), dipping 37.5 units at its middle.
const eng::BezierConfig kDip{{20, -50}, {80, -50}, {100, 0}};

class ArrowToTest : public testsupport::BoardFixture {
protected:
    eng::Node* dart(eng::Vec2 at = {0, 0}) {
        eng::Node* node = eng::Node::make();
        node->set_position(at);
        layer->add_child(node);
        return node;
    }
};

TEST_F(ArrowToTest, AtHalfwayTheTargetStandsOnTheCurveAndFacesItsLastStep) {
    eng::Node* node = dart();
    ArrowTo* arrow = ArrowTo::create(1.0, kDip, 90);
    ASSERT_NE(arrow, nullptr);
    arrow->start(node);
    EXPECT_EQ(arrow->start_position(), eng::Vec2(0, 0));
    EXPECT_EQ(arrow->relative_config().end, eng::Vec2(100, 0));

    arrow->update(0.25);
    const eng::Vec2 quarter = node->position();
    arrow->update(0.5);
    EXPECT_NEAR(node->position().x, 50, 1e-4);
    EXPECT_NEAR(node->position().y, -37.5, 1e-4);
    // The heading of the step from t = 0.25 to 0.5, clockwise, plus the offset.
    const double heading = std::atan2(-37.5 - quarter.y, 50 - quarter.x) * kDegrees;
    EXPECT_NEAR(node->rotation(), 90 - heading, 1e-3);

    // A step that does not move the target leaves its rotation alone.
    const float rotation = node->rotation();
    node->set_rotation(rotation);
    arrow->update(0.5);
    EXPECT_FLOAT_EQ(node->rotation(), rotation);

    arrow->update(1.0);
    EXPECT_EQ(node->position(), eng::Vec2(100, 0));
}

TEST_F(ArrowToTest, AnUndisturbedFlightLandsExactlyOnItsEnd) {
    // A start and an end that float arithmetic does not round back exactly.
    // (0.2 - 3.3) + 3.3 is not 0.2 in floats.
    const eng::BezierConfig curve{{0.3f, 7.1f}, {91.7f, -3.3f}, {123.456f, 0.2f}};
    eng::Node* node = dart({0.1f, 3.3f});
    node->run_action(ArrowTo::create(0.5, curve, 0));
    step_frames(29);
    EXPECT_NE(node->position(), curve.end);
    step_frames(1);
    EXPECT_EQ(node->position(), curve.end);
    EXPECT_EQ(node->running_action_count(), 0u);
}

TEST_F(ArrowToTest, ATargetMovedByAnotherActionArrivesAsFarOffItsEnd) {
    eng::Node* node = dart();
    node->run_action(ArrowTo::create(1.0, kDip, 0));
    node->run_action(eng::move_by(0.5, {10, 0}));
    step_frames(60);
    EXPECT_NEAR(node->position().x, 110, 1e-3);
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    // On its last steps the target climbs to the right: its heading is up and to the right.
    EXPECT_LT(node->rotation(), 0);
    EXPECT_GT(node->rotation(), -90);
}

TEST_F(ArrowToTest, ACopyFliesTheSameCurveAndThereIsNoReverse) {
    eng::RefPtr<ArrowTo> arrow(ArrowTo::create(0.8, kDip, 90));
    ArrowTo* copy = arrow->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, arrow.get());
    EXPECT_DOUBLE_EQ(copy->duration(), 0.8);
    EXPECT_FLOAT_EQ(copy->angle_offset(), 90);
    EXPECT_EQ(copy->config().end, kDip.end);
    EXPECT_EQ(copy->config().control_1, kDip.control_1);
    EXPECT_EQ(copy->config().control_2, kDip.control_2);

    eng::Node* a = dart({5, 5});
    eng::Node* b = dart({5, 5});
    a->run_action(arrow.get());
    b->run_action(copy);
    for (int f = 0; f < 48; ++f) {
        step_frames(1);
        ASSERT_EQ(a->position(), b->position()) << f;
        ASSERT_FLOAT_EQ(a->rotation(), b->rotation()) << f;
    }
    EXPECT_EQ(a->position(), kDip.end);

    EXPECT_EQ(arrow->reverse(), nullptr);
    EXPECT_STREQ(arrow->kind(), "ArrowTo");
}

TEST_F(ArrowToTest, WithoutATargetAStepDoesNothing) {
    ArrowTo* arrow = ArrowTo::create(1.0, kDip, 0);
    arrow->update(0.5);
    EXPECT_EQ(arrow->previous_position(), eng::Vec2(0, 0));
}

}  // namespace
