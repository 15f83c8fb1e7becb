// The piece sprite on the virtual clock: every motion under its tag, stop motion ending them,
// the push wave's geometry, the fall's kinematics and the landing; and the circle action.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "board/CircleMove.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "platform/engine/Action.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

// Drives single piece sprites through their motions and compares position, scale, rotation, flags
// and action tags at chosen moments. The fixture builds a 9 by 9 board and adds loose pieces to
// its symbol layer, so a test starts one motion by hand and then advances the engine clock. Tagged
// motions progress as engine actions with that clock, while a fall moves only when a test calls
// its step method, with this constant as the frame length. A fall therefore goes through start,
// repeated steps, an optional retarget and then landing. The last test runs the circle action on a
// bare node.
constexpr double kFrame = 1.0 / 60;

// Shared by the motion, fall and circle tests, and extended by the push wave tests. Expected
// distances are in board units and expected scales are multiples of `s`, so both follow from the
// 720 wide board built in the setup.
class SymbolSpriteTest : public testsupport::BoardFixture {
protected:
    // The order matters: the level text must be in place before the board is built, and the scale
    // exists only once the board does. A 128 unit frame on an 80 unit cell gives 80 / 128 = 0.625.
    void SetUp() override {
        BoardFixture::SetUp();
        use_level_text(boardtest::level_text(boardtest::full(9, 9)));
        build_board(720);  // cells of 80, s = 0.625
        s = board->sprite_scale.x;
    }
    // A piece of colour 0 standing on cell (row, col).
    SymbolSprite* piece(int row, int col, const std::string& frame = "f0.png") {
        // The piece goes on the layer but is not entered in the board's own table of sprites. The
        // check is an EXPECT with a plain return because ASSERT macros work only in functions that
        // return void.
        SymbolSprite* p = SymbolSprite::createWithSpriteFrameName(frame, board.get());
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->kind = 0;
        p->set_position(board->cell_center(row, col));
        p->set_scale(s);
        board->symbol_layer->add_child(p, 1);
        return p;
    }
    // A set makes the comparison independent of the order in which actions were started; two
    // actions under one tag count once.
    static std::set<int> running_tags(const SymbolSprite* p) {
        std::set<int> tags;
        for (eng::Action* a : p->running_actions()) tags.insert(a->tag());
        return tags;
    }
    // Ticks exactly `seconds` in one frame.
    static void tick(double seconds) { eng::director().tick(seconds); }
    // The scale of a piece at rest. Motions stretch and pulse relative to it and must come back to
    // it.
    float s = 0;
};

TEST_F(SymbolSpriteTest, CreationNeedsAKnownFrame) {
    // An unknown frame name yields null, not a blank sprite, so callers have to check the result.
    EXPECT_EQ(SymbolSprite::createWithSpriteFrameName("no_such_frame.png", board.get()), nullptr);
    SymbolSprite* p = SymbolSprite::createWithSpriteFrameName("f3.png", board.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->board, board.get());
    // The qualified call is needed because the piece has a field of the same name that hides the
    // base method. The two are separate: the engine knows the frame while the field is still empty
    // after creation.
    EXPECT_EQ(p->eng::Sprite::frame_name(), "f3.png");
    EXPECT_EQ(p->frame_name, "");
    EXPECT_EQ(p->kind, -1);
    EXPECT_EQ(p->sub_kind, 0);
    EXPECT_EQ(p->special, 0);
    EXPECT_TRUE(p->fresh);
    EXPECT_FALSE(p->moving || p->swap_moving || p->jumping || p->pushed || p->falling || p->fall_hold);
    EXPECT_TRUE(p->action_tags.empty());
    EXPECT_EQ(p->fall_sign, eng::Vec2(1, 1));
    EXPECT_EQ(p->content_size(), eng::Size(128, 128));
}

// ---- tagged motions -------------------------------------------------------------------

struct MotionCase {
    const char* what;
    // Takes the sprite and board as arguments, so the table can be built before any piece exists.
    std::function<void(SymbolSprite&, PanelGame&)> start;
    // Only the tags the motion itself starts; the test adds the wobble's tag when the earlier
    // wobble should survive.
    std::set<int> tags;
    // Expected flags straight after the start, before any time passes.
    bool moving, swap_moving, jumping, pushed;
    bool stops_what_ran;  // ends a motion that ran before it
};

std::vector<MotionCase> motion_cases() {
    return {
        {"move", [](SymbolSprite& p, PanelGame& b) { p.do_move(&b, 0.18f, b.cell_center(4, 5)); },
         {SymbolSprite::kTagMove, SymbolSprite::kTagMovePulse}, true, true, false, false, true},
        {"move and back",
         [](SymbolSprite& p, PanelGame& b) { p.do_move_and_back(0.1f, b.cell_center(4, 5), b.cell_center(4, 4)); },
         {SymbolSprite::kTagMoveAndBack}, true, true, false, false, true},
        {"jump", [](SymbolSprite& p, PanelGame& b) { p.do_jump(b.cell_center(0, 0)); }, {SymbolSprite::kTagJump},
         false, false, true, false, true},
        {"wobble", [](SymbolSprite& p, PanelGame&) { p.of_play_wobble(0.5f); }, {SymbolSprite::kTagWobble}, false,
         false, false, false, false},
        {"pop", [](SymbolSprite& p, PanelGame&) { p.of_play_pop(); }, {SymbolSprite::kTagPop}, false, false, false,
         false, false},
        {"shake", [](SymbolSprite& p, PanelGame&) { p.of_play_shake(); }, {SymbolSprite::kTagShake}, false, false,
         false, false, false},
        {"push wave", [](SymbolSprite& p, PanelGame&) { p.of_play_phisical(4, 4, 4, 3, 1); },
         {SymbolSprite::kTagPush}, false, false, false, true, true},
        {"landing", [](SymbolSprite& p, PanelGame& b) {
             // Landing needs a fall to end, so one is started first. No step runs between the two
             // calls, and the falling flag is already down when the test looks.
             p.of_fall_start(b.cell_center(3, 4));
             p.of_fall_land();
         },
         {SymbolSprite::kTagLand}, false, false, false, false, true},
    };
}

// Each row is checked twice: right after its start, for tags and flags, and again after a stop in
// mid-motion, for a full return to rest.
TEST_F(SymbolSpriteTest, EveryMotionRunsUnderItsTagAndStopMotionEndsIt) {
    for (const MotionCase& c : motion_cases()) {
        SCOPED_TRACE(c.what);
        SymbolSprite* p = piece(4, 4);
        // A wobble runs before: the stopping motions end it, the others run beside it.
        p->of_play_wobble(2.0f);
        // One frame lets the wobble turn the piece, so a stopping motion has a real rotation to
        // undo.
        step_frames(1);
        c.start(*p, *board);
        std::set<int> expected = c.tags;
        // For the wobble's own row this changes nothing, since the set already holds that tag.
        if (!c.stops_what_ran) expected.insert(SymbolSprite::kTagWobble);
        EXPECT_EQ(running_tags(p), expected);
        EXPECT_EQ(std::set<int>(p->action_tags.begin(), p->action_tags.end()), expected);
        EXPECT_EQ(p->moving, c.moving);
        EXPECT_EQ(p->swap_moving, c.swap_moving);
        EXPECT_EQ(p->jumping, c.jumping);
        EXPECT_EQ(p->pushed, c.pushed);

        // Three frames are 0.05 s, shorter than any motion in the table, so the stop interrupts
        // something still running.
        step_frames(3);
        p->of_stop_motion();
        EXPECT_EQ(p->running_action_count(), 0u);
        EXPECT_TRUE(p->action_tags.empty());
        EXPECT_FLOAT_EQ(p->scale_x(), s);
        EXPECT_FLOAT_EQ(p->scale_y(), s);
        EXPECT_FLOAT_EQ(p->rotation(), 0);
        EXPECT_FALSE(p->moving || p->swap_moving || p->jumping || p->pushed);
        p->remove_from_parent();
    }
}

// The sprite may carry actions started by other code. Stopping must go by the tags the piece
// recorded itself; ending all running actions would also kill the delay tagged 777.
TEST_F(SymbolSpriteTest, StopMotionLeavesActionsItDidNotStart) {
    SymbolSprite* p = piece(4, 4);
    eng::Action* other = p->run_action(eng::delay(5));
    other->set_tag(777);
    p->of_play_pop();
    p->of_stop_motion();
    EXPECT_EQ(running_tags(p), std::set<int>{777});
}

TEST_F(SymbolSpriteTest, MotionsEndWhereTheyAimAndClearTheirFlags) {
    SymbolSprite* mover = piece(4, 4);
    mover->do_move(board.get(), 0.2f, board->cell_center(4, 5));
    SymbolSprite* back = piece(2, 2);
    // The duration is for one way: 0.1 s out and 0.1 s back, so it is home at 0.2 s together with
    // the arrival of the 0.2 s move.
    back->do_move_and_back(0.1f, board->cell_center(2, 3), board->cell_center(2, 2));
    SymbolSprite* jumper = piece(0, 0);
    jumper->do_jump(board->cell_center(8, 8));

    step_seconds(0.2);  // the move has arrived; its scale pulse runs for as long again
    EXPECT_EQ(mover->position(), board->cell_center(4, 5));
    EXPECT_FALSE(mover->moving);
    EXPECT_FALSE(mover->swap_moving);
    EXPECT_NEAR(mover->scale_x(), 1.2f * s, 1e-4);
    EXPECT_FALSE(back->moving);
    EXPECT_EQ(back->position(), board->cell_center(2, 2));
    EXPECT_TRUE(jumper->jumping);

    // Now 0.52 s from the start. The pulse, 0.2 s up and 0.2 s down, was over at 0.4 s, and the
    // jump has ended as well.
    step_seconds(0.32);
    EXPECT_FLOAT_EQ(mover->scale_x(), s);
    EXPECT_EQ(mover->running_action_count(), 0u);
    EXPECT_FALSE(jumper->jumping);
    EXPECT_EQ(jumper->position(), board->cell_center(8, 8));
}

TEST_F(SymbolSpriteTest, WobbleTurnsInWholePairs) {
    struct Case {
        float duration;
        std::size_t pairs;
    };
    // A pair takes 0.1 s and the count is cut down to a whole number, but never below one: 0.25 s
    // gives 2 pairs and 0.01 s still gives 1.
    for (const Case& c : {Case{0.1f, 1}, Case{1.0f, 10}, Case{0.3f, 3}, Case{0.01f, 1}, Case{0.25f, 2}}) {
        SCOPED_TRACE(c.duration);
        SymbolSprite* p = piece(4, 4);
        p->of_play_wobble(c.duration);
        auto* seq = dynamic_cast<eng::Sequence*>(p->action_by_tag(SymbolSprite::kTagWobble));
        ASSERT_NE(seq, nullptr);
        // Two turns for each pair and one closing action, so 2 pairs make a sequence of 5.
        EXPECT_EQ(seq->actions().size(), 2 * c.pairs + 1);
        step_frames(3);  // 0.05 s: the first turn reaches +10 degrees
        EXPECT_NEAR(p->rotation(), 10, 1e-3);
        // For 2 pairs this is 0.2 s on top of the 0.05 s already run, 0.25 s in all.
        step_seconds(0.05 * static_cast<double>(2 * c.pairs));
        EXPECT_NEAR(p->rotation(), 0, 1e-3);
        EXPECT_EQ(p->running_action_count(), 0u);
        p->remove_from_parent();
    }
}

TEST_F(SymbolSpriteTest, PopGrowsTurnsAndSettles) {
    SymbolSprite* p = piece(4, 4);
    p->of_play_pop();
    step_seconds(0.1);
    EXPECT_NEAR(p->scale_x(), 1.3f * s, 1e-4);
    EXPECT_NEAR(p->rotation(), 10, 1e-3);  // halfway to 20 degrees
    // The checks fall at 0.1, 0.3 and 0.5 s: the rotation is back at zero before the scale has
    // settled.
    step_seconds(0.2);
    EXPECT_NEAR(p->rotation(), 0, 1e-3);
    step_seconds(0.2);
    EXPECT_FLOAT_EQ(p->scale_x(), s);
    EXPECT_EQ(p->running_action_count(), 0u);
}

TEST_F(SymbolSpriteTest, ShakeEndsWhereItStarted) {
    // Must be in place before the shake starts, so that the shake draws the scripted value.
    eng::ScriptedRandom random({5000});  // c = (0.5 + 0.5) x 1
    SymbolSprite* p = piece(4, 4);
    const eng::Vec2 home = p->position();
    p->of_play_shake();
    step_seconds(0.05);
    EXPECT_NEAR(p->position().x, home.x + 1, 1e-4);
    EXPECT_NEAR(p->position().y, home.y - 1, 1e-4);
    step_seconds(0.15);
    EXPECT_NEAR(p->position().x, home.x, 1e-4);
    EXPECT_NEAR(p->position().y, home.y, 1e-4);
    // One draw sets the size of the whole shake. A second one would shift the random sequence for
    // whatever draws next.
    EXPECT_EQ(random.used(), 1u);
}

// ---- the push wave --------------------------------------------------------------------

// The push wave of a blast at (r0, c0) seen by the sprite at (row, col): the farthest point
// it reaches, measured at the moment its eased lean peaks.
struct WaveResult {
    bool moved = false;
    eng::Vec2 offset;  // from the cell centre, at the peak
};

class PushWaveTest : public SymbolSpriteTest {
protected:
    // Plays one wave on a new piece and removes it again, so calls do not affect each other. A
    // piece that takes the wave is also followed back to its centre.
    WaveResult wave(int row, int col, int r0, int c0, int radius) {
        SymbolSprite* p = piece(row, col);
        const eng::Vec2 centre = p->position();
        p->of_play_phisical(row, col, r0, c0, radius);
        WaveResult out;
        // Read before time passes, because the flag drops again when the wave ends.
        out.moved = p->pushed;
        if (!out.moved) {
            step_seconds(1);
            EXPECT_EQ(p->position(), centre);
            p->remove_from_parent();
            return out;
        }
        // Distance in cells. It sets the delay of the wave, 0.1 s per cell, so a diagonal
        // neighbour starts at about 0.141 s.
        const double l = std::hypot(row - r0, col - c0);
        // The lean's move takes the first 0.12 s of 0.32 s; eased quadratic-out, its end is
        // reached when the curve passes 0.375.
        double lo = 0, hi = 1;
        // Bisection for the time at which the curve passes 0.375; `hi` stays on the side that has
        // reached it. Quadratic-out is 1 - (1 - t)^2, so t = 1 - sqrt(0.625), about 0.209, or
        // 0.067 s of the 0.32 s.
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (eng::ease_value(eng::EaseKind::quad_out, mid) < 0.12 / 0.32 ? lo : hi) = mid;
        }
        // The first tick uses up the delay and the second runs to the peak. Whole frames would
        // miss the peak, which lies between two of them.
        tick(l * 0.1);
        tick(hi * 0.32);
        out.offset = p->position() - centre;
        EXPECT_NEAR(p->scale_x(), 1.05f * s, 1e-4);
        step_seconds(0.4);
        EXPECT_NEAR(p->position().x, centre.x, 1e-3);
        EXPECT_NEAR(p->position().y, centre.y, 1e-3);
        EXPECT_FALSE(p->pushed);
        // A finished wave makes the piece fresh again by itself, ready for another one.
        EXPECT_TRUE(p->fresh);
        p->remove_from_parent();
        return out;
    }
};

TEST_F(PushWaveTest, NeighboursLeanAwayFromTheBlast) {
    const float cell = board->cell_height;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc) continue;
            SCOPED_TRACE(std::to_string(dr) + "," + std::to_string(dc));
            const WaveResult w = wave(4 + dr, 4 + dc, 4, 4, 1);
            ASSERT_TRUE(w.moved);
            const float l = std::sqrt(float(dr * dr + dc * dc));
            // A side neighbour has l = 1 and leans 0.12 x 80 x 1 = 9.6 units. A diagonal one has l
            // = 1.414 and leans about 8.41, which is 5.94 along each axis.
            const float h = 0.12f * cell * ((2 - l) * 0.3f + 0.7f);
            EXPECT_NEAR(w.offset.x, dc * h / l, 2e-3);
            EXPECT_NEAR(w.offset.y, dr * h / l, 2e-3);
        }
    }
    // A wide blast leans three times as far at its base.
    const WaveResult wide = wave(4, 6, 4, 4, 2);
    ASSERT_TRUE(wide.moved);
    // Radius 2 puts 3 in place of 2 in the falloff: at distance 2 the factor is 1 and the lean is
    // 0.36 x 80 = 28.8 units.
    const float h = 0.36f * cell * ((3 - 2) * 0.3f + 0.7f);
    EXPECT_NEAR(wide.offset.x, h, 2e-3);
    EXPECT_NEAR(wide.offset.y, 0, 2e-3);
}

TEST_F(PushWaveTest, SomePiecesStandStill) {
    EXPECT_FALSE(wave(4, 4, 4, 4, 1).moved);  // the centre
    // Distance 2 is beyond radius 1, although a diagonal neighbour at 1.41 is still moved.
    EXPECT_FALSE(wave(4, 6, 4, 4, 1).moved);  // out of reach
    EXPECT_FALSE(wave(4, 5, 4, 4, 0).moved);  // no radius

    // Stands where a piece of kind 0 would lean, so only its kind and sub kind can keep it still.
    SymbolSprite* cake = piece(4, 5);
    cake->kind = 9;
    cake->sub_kind = 12;
    cake->of_play_phisical(4, 5, 4, 4, 1);
    EXPECT_FALSE(cake->pushed);

    SymbolSprite* falling = piece(3, 3);
    falling->of_fall_start(board->cell_center(2, 3));
    falling->of_play_phisical(3, 3, 4, 4, 1);
    EXPECT_FALSE(falling->pushed);
    // A falling piece turns the wave away without using up its freshness, unlike a piece that is
    // merely out of reach.
    EXPECT_TRUE(falling->fresh);
}

TEST_F(PushWaveTest, APieceTakesOneWaveUntilItIsFreshAgain) {
    SymbolSprite* p = piece(4, 6);
    p->of_play_phisical(4, 6, 4, 4, 1);  // out of reach, but no longer fresh
    EXPECT_FALSE(p->fresh);
    // This blast is one cell away, so only the spent freshness can hold the piece back.
    p->of_play_phisical(4, 6, 4, 5, 1);  // would reach it
    EXPECT_FALSE(p->pushed);
    p->fresh = true;  // the board marks every piece fresh at the next clear step
    p->of_play_phisical(4, 6, 4, 5, 1);
    EXPECT_TRUE(p->pushed);
}

// ---- the fall -------------------------------------------------------------------------

TEST_F(SymbolSpriteTest, StraightLegAccelerates) {
    SymbolSprite* p = piece(5, 4);
    const eng::Vec2 start = p->position();
    // Gives the fall something to end: the tags must be empty once it starts.
    p->of_play_wobble(1.0f);
    p->of_fall_start(board->cell_center(4, 4));
    EXPECT_TRUE(p->falling);
    EXPECT_TRUE(running_tags(p).empty());
    EXPECT_FLOAT_EQ(p->scale_x(), 0.97f * s);
    EXPECT_FLOAT_EQ(p->scale_y(), 1.03f * s);
    // The distance is kept without a sign and the direction apart from it. One row down is 80 with
    // sign -1; no sideways travel counts as +1.
    EXPECT_EQ(p->fall_distance, eng::Vec2(0, 80));
    EXPECT_EQ(p->fall_sign, eng::Vec2(1, -1));

    // One cell of 80: 800 t + 250 t^2 = 80 at t = 0.0971 s, on the sixth frame.
    const double arrival = (-800 + std::sqrt(800.0 * 800 + 4 * 250 * 80)) / 500;
    int frames = 0;
    bool arrived = false;
    while (!arrived && frames < 20) {
        step_frames(1);
        // Returns true on the frame that reaches the target but does not clamp: at 0.1 s the piece
        // has gone 80 + 2.5 = 82.5 units. Landing removes the excess.
        arrived = p->of_fall_step(kFrame);
        ++frames;
        const double t = frames * kFrame;
        EXPECT_NEAR(p->position().y, start.y - (800 * t + 250 * t * t), 1e-3);
        EXPECT_FLOAT_EQ(p->position().x, start.x);
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(arrival * 60)));
    EXPECT_EQ(frames, 6);
    EXPECT_NEAR(p->fall_elapsed, 0.1, 1e-6);
}

TEST_F(SymbolSpriteTest, SlantedLegRunsAtConstantSpeed) {
    SymbolSprite* p = piece(5, 4);
    const eng::Vec2 start = p->position();
    p->of_fall_start(board->cell_center(4, 3));  // one cell down and to the left
    // Equal travel sideways and down, 80 and 80.
    EXPECT_FLOAT_EQ(p->fall_ratio, 1);
    int frames = 0;
    bool arrived = false;
    while (!arrived && frames < 20) {
        arrived = p->of_fall_step(kFrame);
        ++frames;
        // No acceleration term on a slant: six frames are 800 x 0.1 = 80 units, exactly one cell.
        const double d = 800 * frames * kFrame;
        EXPECT_NEAR(p->position().y, start.y - d, 1e-3);
        EXPECT_NEAR(p->position().x, std::max(start.x - d, double(start.x - 80)), 1e-3);
    }
    EXPECT_EQ(frames, 6);  // 80 / 800 s
}

TEST_F(SymbolSpriteTest, RetargetKeepsTheSpeed) {
    SymbolSprite* p = piece(5, 4);
    const eng::Vec2 start = p->position();
    p->of_fall_start(board->cell_center(4, 4));
    // After four frames the piece has gone about 54.4 of 80 units, so the target can still change
    // before arrival.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(p->of_fall_step(kFrame));
    // The next cell is free too: the leg goes on to two cells from the kept start.
    p->of_fall_retarget(board->cell_center(3, 4));
    EXPECT_EQ(p->fall_start, start);
    EXPECT_EQ(p->fall_distance, eng::Vec2(0, 160));
    // Start and clock are both kept, so the curve continues unbroken. Clearing the clock alone
    // would bring the piece back to the start and take 16 frames instead of 12.
    EXPECT_NEAR(p->fall_elapsed, 4 * kFrame, 1e-6);

    float last_y = p->position().y, last_step = 0;
    int frames = 4;
    bool arrived = false;
    while (!arrived && frames < 30) {
        arrived = p->of_fall_step(kFrame);
        ++frames;
        const float step = last_y - p->position().y;
        EXPECT_GT(step, last_step);  // still accelerating
        last_step = step;
        last_y = p->position().y;
    }
    // 800 t + 250 t^2 = 160 at t = 0.1889 s: the twelfth frame from the start.
    EXPECT_EQ(frames, 12);
}

TEST_F(SymbolSpriteTest, HeldPieceWaits) {
    SymbolSprite* p = piece(5, 4);
    p->of_fall_start(board->cell_center(4, 4));
    p->of_fall_step(kFrame);
    const eng::Vec2 at = p->position();
    p->fall_hold = true;
    // A hold freezes the clock along with the position; otherwise the piece would leap ahead on
    // release by the time it had waited.
    EXPECT_FALSE(p->of_fall_step(kFrame));
    EXPECT_EQ(p->position(), at);
    EXPECT_NEAR(p->fall_elapsed, kFrame, 1e-7);
}

TEST_F(SymbolSpriteTest, LandingSnapsAndBounces) {
    SymbolSprite* p = piece(5, 4);
    const eng::Vec2 target = board->cell_center(4, 4);
    p->of_fall_start(target);
    // Seven frames cover about 96.7 units, nearly 17 too far, since stepping goes on after arrival
    // if the caller does not stop.
    for (int i = 0; i < 7; ++i) p->of_fall_step(kFrame);  // overshoots
    EXPECT_LT(p->position().y, target.y);
    p->of_fall_land();
    EXPECT_FALSE(p->falling);
    EXPECT_EQ(p->position(), target);
    EXPECT_FLOAT_EQ(p->scale_x(), 0.98f * s);
    EXPECT_FLOAT_EQ(p->scale_y(), 1.02f * s);
    EXPECT_EQ(p->action_tags, std::vector<int>{SymbolSprite::kTagLand});

    // Times add up from the landing: lowest at 0.08 s, 12 x 0.625 = 7.5 units down; above the cell
    // at 0.2 s by 3.125; at rest by 0.56 s.
    tick(0.08);  // the squash at the bottom of the bounce
    EXPECT_NEAR(p->position().y, target.y - 12 * s, 1e-3);
    EXPECT_NEAR(p->scale_x(), 1.2f * s, 1e-4);
    EXPECT_NEAR(p->scale_y(), 0.8f * s, 1e-4);
    tick(0.12);
    EXPECT_NEAR(p->position().y, target.y + 5 * s, 1e-3);
    step_seconds(0.36);
    EXPECT_EQ(p->position(), target);
    EXPECT_FLOAT_EQ(p->scale_x(), s);
    EXPECT_FLOAT_EQ(p->scale_y(), s);
    EXPECT_EQ(p->running_action_count(), 0u);
}

// ---- the circle action ----------------------------------------------------------------

TEST_F(SymbolSpriteTest, CircleMoveTurnsClockwiseFromTheTop) {
    eng::Node* dot = eng::Node::make();
    board->effect_layer->add_child(dot);
    const eng::Vec2 centre{100, 100};
    CircleMove* circle = CircleMove::create(1.0, centre, 50);
    ASSERT_NE(circle, nullptr);
    // The step is fixed at creation for 60 frames a second: one second makes 60 steps of 6
    // degrees.
    EXPECT_NEAR(circle->angle_step(), 2 * std::numbers::pi / 60, 1e-9);
    dot->run_action(circle);

    step_frames(1);
    const double a = 2 * std::numbers::pi / 60;
    // Sine for x and cosine for y measure the angle from the top, clockwise. One step leads to
    // about (105.2, 149.7).
    EXPECT_NEAR(dot->position().x, 100 + 50 * std::sin(a), 1e-3);
    EXPECT_NEAR(dot->position().y, 100 + 50 * std::cos(a), 1e-3);
    step_frames(14);  // a quarter turn: to the right of the centre
    EXPECT_NEAR(dot->position().x, 150, 1e-3);
    EXPECT_NEAR(dot->position().y, 100, 1e-3);
    step_frames(45);  // a whole turn: back on the top, and done
    EXPECT_NEAR(dot->position().x, 100, 1e-3);
    EXPECT_NEAR(dot->position().y, 150, 1e-3);
    EXPECT_EQ(dot->running_action_count(), 0u);

    // Without a duration it stays on the top instead of turning by an infinite step.
    CircleMove* still = CircleMove::create(0, centre, 50);
    EXPECT_EQ(still->clone(), nullptr);
    EXPECT_EQ(still->reverse(), nullptr);
    // Moves the dot off the top, where the first circle left it; otherwise the checks below would
    // pass even if the action did nothing.
    dot->set_position(0, 0);
    dot->run_action(still);
    step_frames(1);
    EXPECT_NEAR(dot->position().x, 100, 1e-3);
    EXPECT_NEAR(dot->position().y, 150, 1e-3);
}

}  // namespace
