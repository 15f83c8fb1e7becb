// The coin flight the panels play: how long each form takes, its draws, its trail and
// sparkles showing late, and that everything it made is gone once the coin has arrived.
#include <gtest/gtest.h>

#include <cstddef>

#include "board/BoardEffects.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "tests/support/BoardFixture.h"

namespace {

class BoardEffectsCoinTest : public testsupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        parent = eng::Node::make();
        layer->add_child(parent);
    }
    // Plays one coin flight on `parent` and returns the engine time at which it arrived
    // (-1 when it never did within 5 s).
    double fly(eng::Vec2 from, eng::Vec2 to, bool fancy) {
        arrived_at = -1;
        BoardEffects::of_play_coin_add_one(parent, from, to,
                                           eng::call([this] { arrived_at = eng::clock().now(); }), fancy);
        return arrived_at;
    }
    double arrived_at = -1;
    eng::Node* parent = nullptr;  // the flights' own node, on the game layer
};

TEST_F(BoardEffectsCoinTest, APlainCoinTakesHalfASecondAndAFancyOneItsDistancePlusAWait) {
    struct Case {
        eng::Vec2 from, to;
        bool fancy;
        double seconds;
    };
    const Case cases[] = {
        {{0, 0}, {480, 0}, false, 0.5},
        {{0, 0}, {30, 900}, false, 0.5},
        {{0, 0}, {480, 0}, true, 0.3 + 2.3},  // 480 / 480 x 1.5 + 0.8, after 0.3 s
        {{100, 100}, {100, 100}, true, 0.3 + 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::size_t before = parent->child_count();
        const double start = eng::clock().now();
        eng::reset_draw_count();
        fly(c.from, c.to, c.fancy);
        // The spin's first frame, the side and four path numbers, whatever the form.
        EXPECT_EQ(eng::draw_count(), 6u);
        // The coin, its trail and its sparkles.
        EXPECT_EQ(parent->child_count(), before + 3);
        step_seconds(c.seconds - 0.05);
        EXPECT_LT(arrived_at, 0);
        step_seconds(0.1);
        EXPECT_GT(arrived_at, 0);
        EXPECT_NEAR(arrived_at - start, c.seconds, 1.0 / 30);
        step_seconds(0.2);
        EXPECT_EQ(parent->child_count(), before);
    }
}

TEST_F(BoardEffectsCoinTest, TheTrailAndTheSparklesShowOnlyOnTheWay) {
    // Fancy from (0, 0) to (480, 0): 0.3 s wait, 2.3 s on the way.
    fly({0, 0}, {480, 0}, true);
    eng::Node* trail = nullptr;
    eng::Node* sparkles = nullptr;
    eng::Sprite* coin = nullptr;
    for (eng::Node* c : parent->children()) {
        if (eng::is<eng::MotionStreak>(c)) trail = c;
        if (eng::is<eng::ParticleSystem>(c)) sparkles = c;
        if (auto* s = eng::as<eng::Sprite>(c)) coin = s;
    }
    ASSERT_TRUE(trail && sparkles && coin);
    EXPECT_EQ(coin->frame_name().rfind(BoardEffects::kFrameCoinTurnPrefix, 0), 0u);
    EXPECT_EQ(coin->local_z(), 999);
    EXPECT_FLOAT_EQ(coin->scale(), 0.5f);
    EXPECT_FALSE(trail->visible());
    EXPECT_FALSE(sparkles->visible());
    step_seconds(0.3 + 0.2 * 2.3 + 0.05);
    EXPECT_TRUE(trail->visible());
    EXPECT_FALSE(sparkles->visible());
    step_seconds(0.4 * 2.3);
    EXPECT_TRUE(sparkles->visible());
    step_seconds(1.5);
    EXPECT_EQ(parent->child_count(), 0u);
    EXPECT_GT(arrived_at, 0);
}

TEST_F(BoardEffectsCoinTest, NoParentOrNoArrivalCallMeansNoCoin) {
    eng::reset_draw_count();
    BoardEffects::of_play_coin_add_one(nullptr, {0, 0}, {1, 1}, eng::call([] {}), true);
    BoardEffects::of_play_coin_add_one(parent, {0, 0}, {1, 1}, nullptr, true);
    EXPECT_EQ(eng::draw_count(), 0u);
    EXPECT_EQ(parent->child_count(), 0u);
}

}  // namespace
