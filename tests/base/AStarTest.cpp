/*
 * Runs AStar searches on small hand-made grids whose shortest path is known, over square grids
 * with four or eight neighbours and over both hex layouts. A path comes back as node pointers
 * ordered from goal to start, and cells_of turns it into (row, col) pairs so that a whole path can
 * be compared at once. In the grids 0 is an open cell and 1 a blocked one.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/AStar.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells cells_of(const std::vector<AStarNode*>& nodes) {
    Cells out;
    for (const AStarNode* n : nodes) out.emplace_back(static_cast<int>(n->row), static_cast<int>(n->col));
    return out;
}

TEST(AStar, StraightLineFromGoalBackToStart) {
    AStar a(1, 3, {{0, 0, 0}}, AStar::kSquare4);
    EXPECT_EQ(cells_of(a.of_find(0, 0, 0, 2)), (Cells{{0, 2}, {0, 1}, {0, 0}}));
}

TEST(AStar, SameCellGivesTheStartEvenWhenBlocked) {
    AStar a(1, 2, {{1, 0}}, AStar::kSquare4);
    EXPECT_EQ(cells_of(a.of_find(0, 0, 0, 0)), (Cells{{0, 0}}));
}

TEST(AStar, OffGridOrUnreachableGoalsGiveNothing) {
    AStar a(3, 3, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, AStar::kSquare4);
    EXPECT_TRUE(a.of_find(0, 0, 0, 2).empty());   // walled off
    EXPECT_TRUE(a.of_find(0, 0, 0, 1).empty());   // blocked goal
    EXPECT_TRUE(a.of_find(-1, 0, 0, 0).empty());
    EXPECT_TRUE(a.of_find(0, 0, 3, 0).empty());
    // Opens the middle of the wall in the same object, so the next search has to notice the
    // change. The route is (0,0), (1,0), (1,1), (1,2), (0,2): five nodes.
    a.free(1, 1);
    EXPECT_EQ(a.of_find(0, 0, 0, 2).size(), 5u);  // through the gap
}

TEST(AStar, ABlockedStartStillLeadsOut) {
    AStar a(1, 3, {{1, 0, 0}}, AStar::kSquare4);
    EXPECT_EQ(cells_of(a.of_find(0, 0, 0, 2)), (Cells{{0, 2}, {0, 1}, {0, 0}}));
}

TEST(AStar, EightNeighboursMoveDiagonallyFourNeverDo) {
    std::vector<std::vector<int>> open(3, std::vector<int>(3, 0));
    AStar eight(3, 3, open, AStar::kSquare8);
    EXPECT_EQ(cells_of(eight.of_find(0, 0, 2, 2)), (Cells{{2, 2}, {1, 1}, {0, 0}}));
    AStar four(3, 3, open, AStar::kSquare4);
    auto path = four.of_find(0, 0, 2, 2);
    ASSERT_EQ(path.size(), 5u);
    for (std::size_t i = 1; i < path.size(); ++i) {
        auto dr = std::abs(path[i]->row - path[i - 1]->row);
        auto dc = std::abs(path[i]->col - path[i - 1]->col);
        EXPECT_EQ(dr + dc, 1);
    }
    // The front node is the goal, and its g is the cost from the start: four straight steps of 100
    // make 400.
    EXPECT_NEAR(path.front()->g, 400.0f, 0.01f);
}

TEST(AStar, HexNeighboursFollowTheShiftedRows) {
    std::vector<std::vector<int>> open(2, std::vector<int>(2, 0));
    AStar even(2, 2, open, AStar::kHexEvenShifted);
    // With row 0 shifted, (0,0) touches both (1,0) and (1,1). With row 1 shifted it would touch
    // column -1 instead of (1,1), and that is off the grid.
    EXPECT_EQ(cells_of(even.get(0, 0)->neighbours), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    AStar odd(2, 2, open, AStar::kHexOddShifted);
    EXPECT_EQ(cells_of(odd.get(0, 0)->neighbours), (Cells{{0, 1}, {1, 0}}));
    // Every hexagonal step is one cell long.
    for (AStarNode* n : even.get(0, 0)->neighbours)
        EXPECT_NEAR(n->distance_to(*even.get(0, 0)), 100.0f, 0.1f);
}

TEST(AStar, PositionsAndHeuristics) {
    AStar sq(2, 2, {{0, 0}, {0, 0}}, AStar::kSquare8);
    EXPECT_FLOAT_EQ(sq.get(1, 0)->x, 150);
    EXPECT_FLOAT_EQ(sq.get(1, 0)->y, 50);
    EXPECT_NEAR(sq.of_cal_h(sq.get(0, 0), sq.get(1, 1)), 141.42f, 0.01f);
    AStar hex(2, 2, {{0, 0}, {0, 0}}, AStar::kHexOddShifted);
    EXPECT_FLOAT_EQ(hex.get(1, 0)->x, 100);
    // Hex rows lie 100 * sqrt(3) / 2 = 86.6 apart.
    EXPECT_FLOAT_EQ(hex.get(1, 0)->y, 50 + 86.6f);
}

TEST(AStar, RaggedGridCellsAreBlockedAndBadSizesGiveAnEmptyGrid) {
    AStar a(2, 2, {{0}}, AStar::kSquare4);
    EXPECT_FALSE(a.get(0, 0)->blocked);
    EXPECT_TRUE(a.get(1, 1)->blocked);
    AStar none(-3, 5, {}, AStar::kSquare4);
    EXPECT_EQ(none.get(0, 0), nullptr);
    EXPECT_TRUE(none.of_find(0, 0, 0, 0).empty());
}

}  // namespace
