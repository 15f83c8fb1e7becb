// The live fall and refill, stepped frame by frame through the board's frame hook: when
// pieces start, how they fall and land, what spawners drop and when the fall is over, the
// landing sound, and matches that form while other pieces still fall.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SpriteFrame.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardFallFixture.h"

namespace {

using boardtest::BoardFallFixture;

class PanelGameFallTest : public BoardFallFixture {
protected:
    // A board with one column of board cells (column 1 of three), its pieces from the bottom.
    PanelGame& one_column(const std::vector<std::string>& pieces, const std::string& screen = "") {
        std::vector<std::string> map(9, "010");
        Grid grid(9, std::vector<std::string>(3, "."));
        for (std::size_t r = 0; r < pieces.size() && r < 9; ++r) grid[r][1] = pieces[r];
        return board_from(map, grid, screen);
    }
    // Steps until the first fall of the move is over (do_down_finish ran and nothing falls);
    // false after `limit` s.
    bool settle(double limit = 5) {
        return seconds_until([&] { return fall_rounds() > 0 && !board->drop_mode && falling_count() == 0; }, limit) >=
               0;
    }
};

// Pieces stacked over three cells that one clear emptied: the lowest starts 0.3 s after the
// clear, the ones above it in the same frame (they enter cells vacated by a falling piece),
// and each falls straight and accelerating (800 t + 250 t^2) into its final cell.
TEST_F(PanelGameFallTest, StackedPiecesStartTogetherAfterTheClearAndKeepAccelerating) {
    PanelGame& b = one_column({"0", "1", "2", "3", "4", "0", "1", "2", "3"});
    step_seconds(1);
    std::vector<SymbolSprite*> pieces;
    for (int r = 3; r < 9; ++r) pieces.push_back(b.symbol_sprites[r][1]);
    const double cleared = eng::clock().now();
    clear_cells(column(1, 0, 2), cleared);
    b.do_clear_finish_wait();
    ASSERT_TRUE(b.drop_mode);

    // Nobody moves before 0.3 s have passed; then all six start in one frame.
    const double started = seconds_until([&] { return pieces[0]->falling; }, 1);
    ASSERT_GE(started, 0);
    EXPECT_NEAR(eng::clock().now() - cleared, 0.3, kFrame / 2 + 1e-9);
    for (SymbolSprite* s : pieces) EXPECT_TRUE(s->falling);
    EXPECT_EQ(b.symbol_sprites[2][1], pieces[0]);
    EXPECT_EQ(model().cell_at(2, 1)->kind, 3);
    EXPECT_EQ(model().cell_at(3, 1)->kind, 4);  // the content is one cell ahead of each piece

    // Three cells in one leg: 800 t + 250 t^2 = 240 after about 0.276 s (0.286 s if each cell
    // started from rest).
    const double start = eng::clock().now() - kFrame;
    ASSERT_GE(seconds_until([&] { return !pieces[0]->falling; }, 1), 0);
    const double t = (-800 + std::sqrt(800.0 * 800 + 4 * 250 * 240)) / (2 * 250);
    EXPECT_NEAR(eng::clock().now() - start, t, kFrame);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fall_rounds(), 1);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(b.symbol_sprites[r][1], pieces[static_cast<std::size_t>(r)]);
        EXPECT_EQ(model().cell_at(r, 1)->kind, (r + 3) % 5);
    }
    for (int r = 6; r < 9; ++r) EXPECT_LT(model().cell_at(r, 1)->kind, 0);
    step_seconds(0.6);  // the landing bounces
    expect_view_matches_model();
}

// A long straight drop keeps its speed from cell to cell: six cells take about 0.517 s, not
// the 0.572 s of six drops from rest.
TEST_F(PanelGameFallTest, ALongStraightDropKeepsItsSpeed) {
    PanelGame& b = one_column({"0", "1", "2", "3", "4", "0", "1", "2", "3"});
    step_seconds(1);
    clear_cells(column(1, 0, 5), eng::clock().now() - 1);
    SymbolSprite* piece = b.symbol_sprites[6][1];
    b.do_clear_finish_wait();
    ASSERT_GE(seconds_until([&] { return piece->falling; }, 1), 0);
    const double start = eng::clock().now() - kFrame;
    ASSERT_GE(seconds_until([&] { return !piece->falling; }, 2), 0);
    const double t = (-800 + std::sqrt(800.0 * 800 + 4 * 250 * 480)) / (2 * 250);
    EXPECT_NEAR(eng::clock().now() - start, t, kFrame);
    EXPECT_EQ(b.symbol_sprites[0][1], piece);
}

// A spawner drops at most one piece a frame; each new piece appears one cell above the
// spawner and falls into it. The column fills and the fall ends once.
TEST_F(PanelGameFallTest, ASpawnerDropsOnePieceAFrameFromOneCellAbove) {
    PanelGame& b = one_column({}, boardtest::section("new", "8,1"));
    model().refill_queues[0][8][1] = {0, 1, 2, 3, 4, 0, 1, 2, 3};  // no match on the way
    step_seconds(1);
    b.do_clear_finish_wait();
    int pieces = 0;
    int frames_with_new = 0;
    const double limit = eng::clock().now() + 5;
    while (fall_rounds() == 0 && eng::clock().now() < limit) {
        step_frames(1);
        int now_pieces = 0;
        for (int r = 0; r < 9; ++r) now_pieces += model().cell_at(r, 1)->kind >= 0;
        ASSERT_LE(now_pieces - pieces, 1);
        if (now_pieces > pieces) {
            ++frames_with_new;
            // Made this frame at the centre of row 9 and stepped once towards row 8.
            SymbolSprite* s = b.symbol_sprites[8][1];
            ASSERT_NE(s, nullptr);
            const double d = 800 * kFrame + 250 * kFrame * kFrame;
            EXPECT_NEAR(s->y(), b.cell_center(9, 1).y - d, 0.01);
            EXPECT_TRUE(s->falling);
        }
        pieces = now_pieces;
    }
    EXPECT_EQ(pieces, 9);
    EXPECT_EQ(frames_with_new, 9);
    EXPECT_EQ(fall_rounds(), 1);
    EXPECT_FALSE(b.drop_mode);
    step_seconds(0.6);
    expect_view_matches_model();
}

// Levels 15 and 27 of the set have a counting spawner that drops something only every few
// moves and nothing in between: the fall still ends, with that spawner left empty.
TEST_F(PanelGameFallTest, TheFallEndsUnderACountingSpawnerThatHasNothingToDrop) {
    for (const int level : {15, 27}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(start_level(level, 3));
        PanelGame& b = build_board(720);
        ASSERT_TRUE(model().cell_at(8, 4)->spawner);
        ASSERT_TRUE(model().cell_at(8, 4)->spawn_counting);
        step_seconds(1);
        const std::int64_t rounds = fall_rounds();
        std::vector<CellPos> cleared = column(4, 0, 2);
        cleared.push_back({8, 4});
        clear_cells(cleared, eng::clock().now() - 1);
        b.do_clear_finish_wait();
        // The move's whole cascade comes to its end (the fallen pieces may match again).
        ASSERT_GE(seconds_until([&] { return fall_rounds() > rounds && idle(); }, 10), 0);
        EXPECT_LT(model().cell_at(8, 4)->kind, 0);
        step_seconds(0.6);
        expect_view_matches_model();
    }
}

// Each frame in which pieces land plays the landing sound once, however many land.
TEST_F(PanelGameFallTest, OneLandingSoundAFrame) {
    PanelGame& b = board_of(plain_grid());
    step_seconds(1);
    // Every column drops one cell, the last one three: eight pieces land in one frame.
    std::vector<CellPos> cleared = {{1, 8}, {2, 8}};
    for (int c = 0; c < 9; ++c) cleared.push_back({0, c});
    clear_cells(cleared, eng::clock().now() - 1);
    new_sounds();
    b.do_clear_finish_wait();

    std::vector<int> landed_per_frame;
    std::vector<int> sounds_per_frame;
    std::map<SymbolSprite*, bool> was_falling;
    const double limit = eng::clock().now() + 3;
    while (fall_rounds() == 0 && eng::clock().now() < limit) {
        step_frames(1);
        int landed = 0;
        for (const auto& line : b.symbol_sprites)
            for (SymbolSprite* s : line) {
                if (!s) continue;
                if (was_falling[s] && !s->falling) ++landed;
                was_falling[s] = s->falling;
            }
        int sounds = 0;
        for (const std::string& p : new_sounds()) sounds += p == kLandSound;
        landed_per_frame.push_back(landed);
        sounds_per_frame.push_back(sounds);
    }
    ASSERT_EQ(fall_rounds(), 1);
    bool first = true;
    for (std::size_t i = 0; i < landed_per_frame.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_LE(sounds_per_frame[i], 1);
        if (landed_per_frame[i] == 0) {
            EXPECT_EQ(sounds_per_frame[i], 0);
        }
        if (landed_per_frame[i] > 0 && first) {
            EXPECT_EQ(landed_per_frame[i], 8 * 8);  // every piece of columns 0 to 7
            EXPECT_EQ(sounds_per_frame[i], 1);
            first = false;
        }
    }
    EXPECT_FALSE(first);
}

// A match made by landed pieces while others still fall is cleared by a clear step of its
// own 0.3 s after it was first seen (the search runs in frames in which a piece lands); the
// fall ends once, after that step has handed over.
TEST_F(PanelGameFallTest, AMatchMadeMidFallIsClearedAfterItsDeadline) {
    // Columns 5 and 7 stand alone; stones cap columns 0 and 1, so nothing slides in above.
    Grid grid = plain_grid();
    grid[1][0] = "3";
    grid[0][1] = "3";
    grid[0][2] = "3";
    grid[8][0] = "X";
    grid[8][1] = "X";
    PanelGame& b = board_from(std::vector<std::string>(9, "111101010"), grid);
    step_seconds(1);
    // Column 0 drops one cell and lands a 3 beside the two in row 0; columns 5 and 7 drop 5
    // and 6 cells: column 5 lands after the match's deadline, while column 7 still falls.
    std::vector<CellPos> cleared = {{0, 0}};
    for (int r = 0; r < 5; ++r) cleared.push_back({r, 5});
    for (int r = 0; r < 6; ++r) cleared.push_back({r, 7});
    clear_cells(cleared, eng::clock().now() - 1);
    b.do_clear_finish_wait();

    std::map<SymbolSprite*, bool> was_falling;
    double seen = -1;
    double cleared_at = -1;
    std::vector<double> landings;
    const std::int64_t steps = targets().clear_steps;
    const double limit = eng::clock().now() + 3;
    while (cleared_at < 0 && eng::clock().now() < limit) {
        step_frames(1);
        bool landed = false;
        for (const auto& line : b.symbol_sprites)
            for (SymbolSprite* s : line) {
                if (!s) continue;
                landed = landed || (was_falling[s] && !s->falling);
                was_falling[s] = s->falling;
            }
        if (landed) landings.push_back(eng::clock().now());
        if (seen < 0 && b.fall_match_pending) seen = eng::clock().now();
        if (targets().clear_steps > steps) cleared_at = eng::clock().now();
    }
    ASSERT_GE(seen, 0);
    ASSERT_GE(cleared_at, 0);
    EXPECT_DOUBLE_EQ(seen, landings.front());  // seen in the frame column 0 landed
    // Cleared in the first frame with a landing at least 0.3 s after it was seen.
    double expected = -1;
    for (double t : landings)
        if (t >= seen + 0.3 - 1e-9) {
            expected = t;
            break;
        }
    EXPECT_DOUBLE_EQ(cleared_at, expected);
    EXPECT_LT(cleared_at - seen, 0.3 + 0.1);
    EXPECT_EQ(targets().combo, 1);
    EXPECT_LT(model().cell_at(0, 1)->kind, 0);
    EXPECT_TRUE(b.drop_mode);  // the pieces still falling go on
    EXPECT_EQ(fall_rounds(), 0);

    // The fall ends once, after the step's own hand-over, however soon the pieces rest.
    ASSERT_TRUE(settle());
    EXPECT_GE(eng::clock().now() - cleared_at, 0.33 - 1e-9);
    EXPECT_EQ(fall_rounds(), 1);
}

// A match in the spawners' row made mid-fall: once it is cleared the spawners refill it in
// a tenth of a second, long before the step hands over; the fall still ends only after the
// hand-over, so the turn does not end under the running step.
TEST_F(PanelGameFallTest, TheFallWaitsForTheHandOverOfAMidFallStep) {
    // Columns 6 and 8 stand alone and drop five and six cells; the spawners over columns 0
    // to 2 drop three 3s (a match) and then 0, 1 and 2. Column 6 lands after the match's
    // deadline while column 8 still falls.
    Grid grid = plain_grid();
    PanelGame& b = board_from(std::vector<std::string>(9, "111110101"), grid,
                              boardtest::section("new", "8,0\n8,1\n8,2"));
    for (int c = 0; c < 3; ++c) model().refill_queues[0][8][static_cast<std::size_t>(c)] = {3, c};
    step_seconds(1);
    std::vector<CellPos> cleared = {{8, 0}, {8, 1}, {8, 2}};
    for (int r = 0; r < 5; ++r) cleared.push_back({r, 6});
    for (int r = 0; r < 6; ++r) cleared.push_back({r, 8});
    clear_cells(cleared, eng::clock().now() - 1);
    b.do_clear_finish_wait();

    const std::int64_t steps = targets().clear_steps;
    ASSERT_GE(seconds_until([&] { return targets().clear_steps > steps; }, 2), 0);
    const double cleared_at = eng::clock().now();
    EXPECT_LT(model().cell_at(8, 0)->kind, 0);
    // The new pieces are in and resting well before the hand-over.
    step_seconds(0.2);
    EXPECT_EQ(falling_count(), 0);
    EXPECT_EQ(model().cell_at(8, 0)->kind, 0);
    EXPECT_EQ(fall_rounds(), 0);
    ASSERT_GE(seconds_until([&] { return fall_rounds() > 0; }, 3), 0);
    EXPECT_GE(eng::clock().now() - cleared_at, 0.33 - 1e-9);
    EXPECT_EQ(fall_rounds(), 1);
    EXPECT_EQ(b.fall_clears_pending, 0);
}

// While target flights or colour-bomb beams and fish are in the air the fall stands still.
TEST_F(PanelGameFallTest, FlightsInTheAirHoldTheFall) {
    PanelGame& b = one_column({"0", "1", "2", "3", "4"});
    step_seconds(1);
    clear_cells(column(1, 0, 0), eng::clock().now() - 1);
    SymbolSprite* piece = b.symbol_sprites[1][1];
    b.pending_effects = 1;
    b.do_clear_finish_wait();
    step_frames(3);
    EXPECT_FALSE(piece->falling);
    EXPECT_EQ(model().cell_at(1, 1)->kind, 1);
    b.of_pending_effect_done();
    b.of_pending_effect_done();  // never below 0
    EXPECT_EQ(b.pending_effects, 0);
    step_frames(2);
    EXPECT_TRUE(piece->falling);
    const float y = piece->y();
    b.pending_flights = 1;
    step_frames(3);
    EXPECT_EQ(piece->y(), y);  // its fall time does not run on
    b.of_flight_done();
    ASSERT_TRUE(settle());
    EXPECT_EQ(b.symbol_sprites[0][1], piece);
}

// A piece whose picture is missing has no sprite: it falls in the model alone, and nothing
// on screen is touched for it.
TEST_F(PanelGameFallTest, APieceWithoutASpriteFallsInTheModelOnly) {
    PanelGame& b = one_column({"0", "1", "4"});
    step_seconds(1);
    eng::sprite_frames().remove_frame("f4.png");
    b.of_init_symbol_single(2, 1);
    ASSERT_EQ(b.symbol_sprites[2][1], nullptr);
    clear_cells(column(1, 0, 0), eng::clock().now() - 1);
    b.do_clear_finish_wait();
    ASSERT_TRUE(settle());
    EXPECT_EQ(model().cell_at(0, 1)->kind, 1);
    EXPECT_EQ(model().cell_at(1, 1)->kind, 4);
    EXPECT_LT(model().cell_at(2, 1)->kind, 0);
    EXPECT_EQ(b.symbol_sprites[1][1], nullptr);
    EXPECT_EQ(b.symbol_sprites[2][1], nullptr);
}

}  // namespace
