/*
 * Runs a 0.3 s delay and then a callback on a scene's node, checking the frame it fires on.
 */
#include <gtest/gtest.h>

#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

TEST_F(EngineTest, DelayThenCallFiresOnTheFrameThatReachesItsTime) {
    auto* n = eng::Node::make();
    scene->add_child(n);
    double fired_at = -1;
    n->run_action(eng::sequence({eng::delay(0.3), eng::call([&] { fired_at = eng::clock().now(); })}));
    // 0.3 s is 18 frames of 1/60 s, so after 17 nothing has fired.
    eng::director().step_frames(17);
    EXPECT_LT(fired_at, 0);
    eng::director().step_frames(1);
    EXPECT_NEAR(fired_at, 0.3, 1e-9);
}

}  // namespace
