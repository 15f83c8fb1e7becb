// Aims of specials, wind and stone groups, and the simple board queries.
#include <gtest/gtest.h>

#include <functional>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"
#include "tests/level/LevelFixtures.h"

using levelfixture::fill;
using levelfixture::level;
using levelfixture::plain_board;
using levelfixture::section;
using levelfixture::symbols;

namespace {

using Positions = std::vector<CellPos>;

// An empty board of board cells (no draws while loading) with its own targets.
struct Board {
    // Without a screen the board is `plain_board` of the given size. Row 0 is the bottom row,
    // while level text lists the top row first, so the last text line of a section is row 0.
    explicit Board(int rows = 5, int cols = 5, const std::string& screen = "")
        : model(level(rows, cols, screen.empty() ? plain_board(rows, cols) : screen)), targets("") {
        // The model gets the address of the sibling member, so edits to `targets` after
        // construction reach its queries. A Board has to stay where it was built, because a copied
        // pointer would still lead to the source object.
        model.targets = &targets;
    }
    // Takes row, then column, and does no range check, so both must lie on the board.
    Cell& at(int r, int c) { return *model.grid[r][c]; }
    LevelModel model;
    LevelTargets targets;
};

// ---- jelly bears ----

TEST(LevelModelBears, FreeWhenNoJellyLeftUnderTheArea) {
    Board b;
    Cell& origin = b.at(1, 1);
    origin.bear_origin_flag = 1;
    origin.bear_rows = 2;
    origin.bear_cols = 2;
    EXPECT_TRUE(b.model.is_bear_can_clear(1, 1));
    // The area starts at (1, 1) and is 2 x 2, so it covers rows 1 to 2 and columns 1 to 2. (2, 2)
    // is its far corner, which shows that one jelly anywhere up to the edge holds the bear.
    b.at(2, 2).jelly = 1;
    EXPECT_FALSE(b.model.is_bear_can_clear(1, 1));
    b.at(2, 2).map = 0;  // jelly on a non-board cell does not hold the bear
    EXPECT_TRUE(b.model.is_bear_can_clear(1, 1));
    // An area that reaches past the top row.
    b.at(4, 0).bear_origin_flag = 1;
    // Two rows from row 4 would need rows 4 and 5, but a five-row board ends at row 4. The answer
    // is false even though no jelly lies there.
    b.at(4, 0).bear_rows = 2;
    b.at(4, 0).bear_cols = 1;
    EXPECT_FALSE(b.model.is_bear_can_clear(4, 0));
    // No origin, or off the board.
    EXPECT_FALSE(b.model.is_bear_can_clear(0, 0));
    EXPECT_FALSE(b.model.is_bear_can_clear(-1, 9));
    // An origin of no size is free at once.
    b.at(0, 4).bear_origin_flag = 1;
    EXPECT_TRUE(b.model.is_bear_can_clear(0, 4));
}

// ---- target-serving cells ----

struct AreaCase {
    // Printed when a row fails. It also selects the row that runs without targets, so it is more
    // than a label.
    const char* what;
    // Gets the whole board as well as the asked cell, because some rows depend on targets, on
    // goods higher in the column or on a bear origin next door.
    std::function<void(Board&, Cell&)> setup;  // the cell asked is (2, 2)
    bool footcloth_allowed;
    // The rows pass 13, apart from two big stone rows: 14 is refused for a plain piece and 15 is
    // accepted for the anchor piece.
    ToolKind kind;
    bool want;
};

TEST(LevelModelTargetArea, Table) {
    // Many rows differ from a neighbour by one fact, which pins the deciding condition. Colour 0
    // with 9 of 10 done serves, with 10 of 10 it does not. Goods two rows above the asked symbol
    // make it serve, but a bar on the underside of goods directly above cuts that link. Wind, a
    // cover or a ghost rules the cell out even when an open target would match.
    const AreaCase cases[] = {
        {"met colour target", [](Board& b, Cell& c) { c.kind = 0; b.targets.need_s0 = 10; b.targets.done_s0 = 10; }, false, 13, false},
        {"open colour target", [](Board& b, Cell& c) { c.kind = 0; b.targets.need_s0 = 10; b.targets.done_s0 = 9; }, false, 13, true},
        {"other colour", [](Board& b, Cell& c) { c.kind = 1; b.targets.need_s0 = 10; }, false, 13, false},
        {"no targets at all", [](Board&, Cell& c) { c.kind = 0; }, false, 13, false},
        {"cake A at 1 hit point", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 11; c.hp = 1; b.targets.need_stone_10 = 4; }, false, 13, false},
        {"cake A at 2 hit points", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 11; c.hp = 2; b.targets.need_stone_10 = 4; }, false, 13, true},
        {"cake B at 1 hit point with jelly", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 22; c.hp = 1; c.jelly = 1; b.targets.need_jelly = 4; }, false, 13, false},
        {"jelly", [](Board& b, Cell& c) { c.kind = 2; c.jelly = 1; b.targets.need_jelly = 4; }, false, 13, true},
        {"ghost", [](Board& b, Cell& c) { c.kind = 11; c.stone_variant = 1; c.stone_hp = 1; c.jelly = 1; b.targets.need_jelly = 4; }, false, 13, false},
        {"wind", [](Board& b, Cell& c) { c.kind = 0; c.wind = 2; b.targets.need_s0 = 4; }, false, 13, false},
        {"covered", [](Board& b, Cell& c) { c.kind = 0; c.covered = 1; b.targets.need_s0 = 4; }, false, 13, false},
        {"lotus without its mark", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 90; c.hp = 2; c.jelly = 1; b.targets.need_jelly = 4; }, false, 13, false},
        {"mushroom at 1 hit point", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 70; c.hp = 1; c.jelly = 1; b.targets.need_jelly = 4; }, false, 13, false},
        {"empty cell on footcloth", [](Board& b, Cell& c) { c.footcloth = 1; b.targets.need_footcloth = 4; }, true, 13, false},
        {"factory of the colour", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 30; c.hp = 4; c.obstacle_color = 2; b.targets.need_s2 = 4; }, false, 13, true},
        {"goods 12 without moving oil", [](Board& b, Cell& c) { c.kind = 12; b.targets.need_s12 = 4; }, false, 13, false},
        {"goods 12 with moving oil", [](Board& b, Cell& c) { c.kind = 12; c.moveoil = 1; b.targets.need_s12 = 4; }, false, 13, true},
        {"symbol below goods 12", [](Board& b, Cell& c) { c.kind = 3; b.at(4, 2).kind = 12; b.targets.need_s12 = 4; }, false, 13, true},
        {"goods above a bar", [](Board& b, Cell& c) { c.kind = 3; b.at(3, 2).kind = 12; b.at(3, 2).bar_bottom = true; b.targets.need_s12 = 4; }, false, 13, false},
        {"empty cell below goods", [](Board& b, Cell& c) { b.at(3, 2).kind = 12; b.targets.need_s12 = 4; }, false, 13, false},
        {"fed by goods 13", [](Board& b, Cell& c) { c.kind = 3; c.feed_links_in = {{0, 0}}; b.at(0, 0).kind = 13; b.targets.need_s13 = 4; }, false, 13, true},
        {"line special", [](Board& b, Cell& c) { c.kind = 1; c.special = 2; b.targets.need_line = 4; }, false, 13, true},
        {"bomb", [](Board& b, Cell& c) { c.kind = 1; c.special = 4; b.targets.need_bomb = 4; }, false, 13, true},
        {"colour bomb", [](Board& b, Cell& c) { c.kind = 8; c.special = 5; b.targets.need_same = 4; }, false, 13, true},
        {"stone", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 0; c.hp = 1; b.targets.need_stone_0 = 4; }, false, 13, true},
        {"firefly", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 50; c.hp = 9; b.targets.need_firefly = 4; }, false, 13, true},
        {"move stone", [](Board& b, Cell& c) { c.kind = 11; c.stone_hp = 2; b.targets.need_movestone = 4; }, false, 13, true},
        {"full bottle", [](Board& b, Cell& c) { c.kind = 11; c.stone_variant = 4; c.stone_hp = 2; b.targets.need_bottle = 4; }, false, 13, false},
        {"open bottle", [](Board& b, Cell& c) { c.kind = 11; c.stone_variant = 4; c.stone_hp = 1; b.targets.need_bottle = 4; }, false, 13, true},
        {"chocolate", [](Board& b, Cell& c) { c.kind = 10; c.chocolate = 1; b.targets.need_chocolate = 4; }, false, 13, true},
        {"lock", [](Board& b, Cell& c) { c.kind = 1; c.lock = 1; b.targets.need_lock = 4; }, false, 13, true},
        {"oil", [](Board& b, Cell& c) { c.kind = 1; c.oil = 1; b.targets.need_oil = 4; }, false, 13, true},
        {"footcloth not allowed", [](Board& b, Cell& c) { c.kind = 1; b.targets.need_footcloth = 4; }, false, 13, false},
        {"footcloth allowed", [](Board& b, Cell& c) { c.kind = 1; b.targets.need_footcloth = 4; }, true, 13, true},
        {"collect type", [](Board& b, Cell& c) { c.kind = 1; c.collect_type = 3; b.targets.need_collect3 = 4; }, false, 13, true},
        {"big stone piece for a fish", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 5; b.targets.need_bigstone_type5 = 1; }, false, 13, true},
        {"big stone piece for a bomb fish", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 5; b.targets.need_bigstone_type5 = 1; }, false, 14, false},
        {"big stone anchor for a line fish", [](Board& b, Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 5; c.bigstone_is_anchor = 1; b.targets.need_bigstone_type5 = 1; }, false, 15, true},
        {"jelly over a bear", [](Board& b, Cell& c) { c.kind = 1; c.jelly = 1; c.bear_origin = {2, 1}; b.at(2, 1).bear_origin_flag = 1; b.targets.need_bear = 1; }, false, 13, true},
        {"jelly over a freed bear", [](Board& b, Cell& c) { c.kind = 1; c.jelly = 1; c.bear_origin = {2, 1}; b.targets.need_bear = 1; }, false, 13, false},
    };
    // A new Board for each row keeps needs and cell changes of one row from leaking into the next.
    for (const AreaCase& c : cases) {
        Board b;
        Cell& cell = b.at(2, 2);
        c.setup(b, cell);
        // The match is by text, so renaming that row would silently stop the null pointer from
        // being tested. The std::string makes this a comparison of characters, not of pointers.
        if (std::string(c.what) == "no targets at all") b.model.targets = nullptr;
        EXPECT_EQ(b.model.of_is_target_area(2, 2, cell, c.kind, c.footcloth_allowed), c.want) << c.what;
    }
}

// ---- fish aims ----

TEST(LevelModelFish, ServingCellsFirstThenPlainCells) {
    Board b(4, 3);
    b.at(3, 2).kind = 0;
    b.targets.need_s0 = 5;
    // Serving: (3,2). Others, in scan order, all but (0,0) (from and to) and (3,2).
    eng::ScriptedRandom r{0, 4, 12};
    // The first draw takes the only serving cell. Ten plain cells remain: 4 % 10 picks index 4,
    // (1, 2). A picked cell leaves the list, so the next draw is 12 % 9 = 3, which is (1, 1).
    const Positions got = b.model.of_get_fish_positions({0, 0}, {0, 0}, 3, tool_kind::fish);
    EXPECT_EQ(got, (Positions{{3, 2}, {1, 2}, {1, 1}}));
    // Together the two checks pin the number of draws: nothing left over and nothing asked beyond
    // the script means exactly three. An extra draw in the model would shift every later random
    // choice.
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST(LevelModelFish, SkipsQueuedAimsEndpointsWindGoodsAndSpentCells) {
    Board b(4, 3);
    b.targets.need_s0 = 5;
    // This cell would serve the colour target, yet it must not be returned, because the queued
    // fish below already aims at it.
    b.at(3, 2).kind = 0;
    ToolNeeding queued(tool_kind::fish_line);
    queued.fish_targets = {{3, 2}, {2, 2}};
    b.model.tool_queue.push_back(queued);
    // A queued tool without fish targets excludes no cell.
    b.model.tool_queue.push_back(ToolNeeding(tool_kind::bomb_3x3));
    b.at(2, 1).wind = 2;
    b.at(2, 0).kind = 12;
    b.at(1, 2).match_allowed = false;
    b.at(1, 1).map = 0;
    // Left: (0,2), (1,0), (3,0) and (3,1); fifty picks stop when both lists run dry.
    const Positions got = b.model.of_get_fish_positions({0, 0}, {0, 1}, 50, tool_kind::fish);
    // Twelve cells minus the two endpoints, two queued aims, one wind, one goods, one cell closed
    // to matching and one non-board cell leave four. No script is active for this call, so only
    // the size and the absent cells are checked, not the order.
    ASSERT_EQ(got.size(), 4u);
    for (const CellPos p : {CellPos{0, 0}, CellPos{0, 1}, CellPos{3, 2}, CellPos{2, 2}, CellPos{2, 1},
                            CellPos{2, 0}, CellPos{1, 2}, CellPos{1, 1}})
        EXPECT_EQ(std::count(got.begin(), got.end(), p), 0) << p.row << "," << p.col;

    // With an empty script any draw would show up as an overrun, so counts of zero and below have
    // to return before drawing.
    eng::ScriptedRandom none{};
    EXPECT_TRUE(b.model.of_get_fish_positions({0, 0}, {0, 1}, 0, tool_kind::fish).empty());
    EXPECT_TRUE(b.model.of_get_fish_positions({0, 0}, {0, 1}, -3, tool_kind::fish).empty());
    EXPECT_EQ(none.overruns(), 0u);
}

TEST(LevelModelFish, TooManyServingCellsDropEmptyOnesFromTheEnd) {
    Board b(4, 3);
    b.targets.need_jelly = 9;
    for (const CellPos p : {CellPos{0, 1}, CellPos{0, 2}, CellPos{1, 0}, CellPos{1, 1}}) b.at(p.row, p.col).jelly = 1;
    // These two jelly cells hold a symbol, while (0, 2) and (1, 1) stay empty. Only the empty ones
    // may be dropped.
    b.at(0, 1).kind = 0;
    b.at(1, 0).kind = 1;
    eng::ScriptedRandom r{1, 0};
    // Four cells serve but two are wanted, so (1, 1) and then (0, 2) are dropped, leaving (0, 1)
    // and (1, 0). Draw 1 takes (1, 0) and draw 0 the rest. Had (0, 2) stayed in the list, draw 1
    // would have hit it instead.
    EXPECT_EQ(b.model.of_get_fish_positions({3, 0}, {3, 0}, 2, tool_kind::fish), (Positions{{1, 0}, {0, 1}}));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST(LevelModelFish, FootclothServesOnlyFromFootcloth) {
    Board b(4, 3);
    b.targets.need_footcloth = 3;
    // Footcloth everywhere means that just the cells stripped below can still serve the footcloth
    // target.
    for (auto& row : b.model.grid)
        for (auto& cell : row) cell->kind = 1, cell->footcloth = 1;
    b.at(3, 2).footcloth = 0;
    // (0, 0) also lacks footcloth, but it is an endpoint in both calls, so it never competes with
    // (3, 2).
    b.at(0, 0).footcloth = 0;
    // From a cell without footcloth: nothing serves, the draw goes over the plain cells.
    eng::ScriptedRandom r{0, 0};
    EXPECT_EQ(b.model.of_get_fish_positions({0, 0}, {0, 0}, 1, tool_kind::fish), (Positions{{0, 1}}));
    // From a footcloth cell the cell without footcloth serves.
    EXPECT_EQ(b.model.of_get_fish_positions({1, 1}, {0, 0}, 1, tool_kind::fish), (Positions{{3, 2}}));
    EXPECT_EQ(r.remaining(), 0u);
}

// ---- colour-bomb aims ----

TEST(LevelModelSameAims, HitsTakenByCoversStillCount) {
    Board b(4, 3);
    // Every cell starts as a match for colour 2, so each gap in the result comes from one of the
    // changes below or from the two positions passed in.
    for (auto& row : b.model.grid)
        for (auto& cell : row) cell->kind = 2;
    b.at(0, 0).kind = 1;                           // other colour
    b.model.clearings[0][1].hits = {1};            // hit once, no cover: already gone
    b.at(0, 2).lock = 1;
    b.model.clearings[0][2].hits = {1};            // one lock took the hit: listed
    b.at(1, 0).lock = 2;
    b.model.clearings[1][0].hits = {1};            // two locks, one hit: skipped
    b.at(1, 1).lock = 1;
    b.at(1, 1).moveoil = 1;
    b.model.clearings[1][1].hits = {3, 4};         // lock + moving oil, two hits: listed
    b.at(2, 0).map = 0;                            // not a board cell
    eng::ScriptedRandom none{};
    // In these cases a cell is listed when its hits equal its covers: 0 and 0 for an untouched
    // cell, 1 and 1 at (0, 2), 2 and 2 at (1, 1). Fewer hits leave it covered, more mean it is
    // already gone. The two positions passed in are left out, and the result is in scan order
    // without a draw.
    const Positions got = b.model.of_get_same_aims(2, {3, 2}, {2, 2});
    EXPECT_EQ(got, (Positions{{0, 2}, {1, 1}, {1, 2}, {2, 1}, {3, 0}, {3, 1}}));
    EXPECT_EQ(none.overruns(), 0u);
}

// ---- wind ----

TEST(LevelModelWind, StepsPastFourBecomeNewWind) {
    Board b(4, 3);
    b.model.wind_steps = {5, 2, 7};
    b.at(1, 2).wind = 2;
    b.at(3, 0).wind = 2;
    b.at(2, 2).wind = 1;
    // Steps 5 and 7 are past four and give one kNoPos each, meaning wind with no cell to come
    // from. The cells with wind 2 follow in scan order; the cell with wind 1 is not listed.
    EXPECT_EQ(b.model.of_get_wind_from_positions(), (Positions{kNoPos, kNoPos, {1, 2}, {3, 0}}));
    // The call consumes the steps it turned into new wind, so it is not a pure query: a second
    // call would not report those two again.
    EXPECT_EQ(b.model.wind_steps, (std::vector<std::int32_t>{2}));
}

TEST(LevelModelWind, DestinationsAreFreeCellsInRandomOrder) {
    Board b(4, 3);
    // Wind on every cell first, so that the free cells are exactly the ones cleared below.
    for (auto& row : b.model.grid)
        for (auto& cell : row) cell->wind = 2;
    b.at(0, 1).wind = 0;
    b.at(2, 0).wind = 0;
    b.at(3, 2).wind = 0;
    b.at(1, 1).wind = 0;  // a cake bomb A piece never takes wind, at any hit points
    b.at(1, 1).kind = 9;
    b.at(1, 1).sub_kind = 12;
    b.at(1, 1).hp = 0;
    eng::ScriptedRandom r{1, 1, 0};
    // Five are asked for but only three cells are free. From (0, 1), (2, 0), (3, 2), draw 1 takes
    // (2, 0); from the remaining two, draw 1 takes (3, 2); the last cell still costs a draw.
    EXPECT_EQ(b.model.of_get_wind_to_positions(5), (Positions{{2, 0}, {3, 2}, {0, 1}}));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    eng::ScriptedRandom none{};
    EXPECT_TRUE(b.model.of_get_wind_to_positions(0).empty());
    EXPECT_EQ(none.overruns(), 0u);
}

// ---- stone groups ----

TEST(LevelModelStoneGroups, CakeBlockReadyOneAtATime) {
    // The letters in the bottom text line place two 2 x 2 blocks: one on columns 0 and 1, the
    // other on columns 3 and 4, both on rows 0 and 1.
    Board b(4, 5, section("map", fill(4, 5, '1')) + section("symbol", "z,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z\ng,z,z,m,z"));
    ASSERT_EQ(b.at(0, 0).sub_kind, 10);
    ASSERT_EQ(b.at(0, 3).sub_kind, 20);
    EXPECT_FALSE(b.model.of_mark_stone_square());  // full hit points
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) b.at(r, c).hp = 1;
    // One piece with 2 hit points holds back the whole left block, so only the right one is ready.
    b.at(1, 1).hp = 2;
    EXPECT_TRUE(b.model.of_mark_stone_square());
    EXPECT_FALSE(b.at(0, 0).block_marked);
    for (const CellPos p : {CellPos{0, 3}, CellPos{1, 3}, CellPos{1, 4}, CellPos{0, 4}})
        EXPECT_TRUE(b.at(p.row, p.col).block_marked);
    b.at(1, 1).hp = 1;
    // Clears the marks of the previous call, so that both blocks are ready and unmarked and the
    // next call has a real choice.
    for (int c = 3; c < 5; ++c) b.at(0, c).block_marked = b.at(1, c).block_marked = false;
    // Two ready blocks: the first in scan order is marked.
    EXPECT_TRUE(b.model.of_mark_stone_square());
    // One call marks one block. The left block comes first in scan order, and the right one has to
    // wait for a later call.
    EXPECT_TRUE(b.at(1, 1).block_marked);
    EXPECT_FALSE(b.at(0, 3).block_marked);
}

TEST(LevelModelStoneGroups, MushroomGroupWhenEveryMushroomIsDown) {
    Board b(4, 3, section("map", fill(4, 3, '1')) + section("symbol", symbols(4, 3, "z")) +
                      section("mushroom", "000\n000\n100\n012"));
    // The mushroom at (0, 2) has 2 hit points and holds back the whole group. The checks after
    // this make sure that a refused call leaves neither marks nor hits behind.
    EXPECT_FALSE(b.model.of_trigger_stone70_group());  // 1, 1 and 2 hit points
    for (const auto& row : b.model.grid)
        for (const auto& cell : row) EXPECT_FALSE(cell->block_marked);
    EXPECT_EQ(b.model.of_count_cells_with_hits(), 0);
    b.at(0, 2).hp = 1;
    EXPECT_TRUE(b.model.of_trigger_stone70_group());
    for (const CellPos p : {CellPos{1, 0}, CellPos{0, 1}, CellPos{0, 2}}) {
        EXPECT_TRUE(b.at(p.row, p.col).block_marked);
        // Comparing the whole list also proves that each mushroom gets the removal code once, with
        // no other hit beside it.
        EXPECT_EQ(b.model.clearings[p.row][p.col].hits, (std::vector<ClearCode>{clear_code::mushroom_remove}));
    }
    EXPECT_EQ(b.model.of_count_cells_with_hits(), 3);

    // With no mushroom at all, "every mushroom is down" would hold trivially; the answer must
    // still be false, or an empty group would trigger.
    Board none(4, 3);
    EXPECT_FALSE(none.model.of_trigger_stone70_group());
}

// ---- simple queries ----

TEST(LevelModelQueries, ColourMatrixCountsAndPaths) {
    Board b(4, 3, section("map", "111\n111\n111\n011") + section("symbol", "1,2,x\n3,h,z\n0,1,2\n5,4,x") +
                      section("covering", "3,2,0,0,0,1"));
    const LevelModel::IntMatrix colours = b.model.of_get_color_matrix();
    // A symbol digit is the colour itself, so 0 is a real colour and -1 stands for none. Goods,
    // chocolate, empty cells and cover pieces all read as -1.
    EXPECT_EQ(colours[0], (std::vector<std::int32_t>{-1, 4, -1}));  // (0,0) is no board cell
    EXPECT_EQ(colours[1], (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(colours[2], (std::vector<std::int32_t>{3, -1, -1}));
    EXPECT_EQ(colours[3], (std::vector<std::int32_t>{1, 2, -1}));  // (3,2) is a cover piece
    // Goods under the covering count through the second grid.
    EXPECT_EQ(b.model.of_count_symbol(cell_kind::goods_a), 2);
    EXPECT_EQ(b.model.of_count_symbol(cell_kind::chocolate), 1);
    EXPECT_FALSE(b.model.can_move_path({}));
    // A path needs at least two cells. (1, 0) can itself move, as the next check shows, so the
    // length alone is what refuses it.
    EXPECT_FALSE(b.model.can_move_path({{1, 0}}));
    EXPECT_TRUE(b.model.can_move_path({{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_FALSE(b.model.can_move_path({{1, 0}, {2, 1}}));  // chocolate cannot move
    // Row 4 is off a four-row board; the path is refused instead of read out of range.
    EXPECT_FALSE(b.model.can_move_path({{1, 0}, {4, 0}}));
    EXPECT_TRUE(b.model.is_top_cell(3, 1));
    EXPECT_FALSE(b.model.is_top_cell(2, 1));
    EXPECT_FALSE(b.model.is_top_cell(0, 0));
}

TEST(LevelModelQueries, NeighbourColour) {
    Board b(4, 3, section("map", fill(4, 3, '1')) + section("symbol", "z,z,z\nz,z,z\n4,z,2\nz,3,z"));
    // Right, left, up, down: (1,2) = 2, (1,0) = 4, (2,1) none, (0,1) = 3.
    eng::ScriptedRandom r{4, 7};
    EXPECT_EQ(b.model.of_get_same_color_random(1, 1), 4);  // [2, 4, 3][4 % 3]
    // No coloured neighbour: any colour.
    EXPECT_EQ(b.model.of_get_same_color_random(3, 2), 7 % 5);
    // The pick among neighbours and the fallback to any colour cost one draw each, so the script
    // of two is used up.
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST(LevelModelQueries, ToolQueueTestsAndLotusMarks) {
    // The footcloth section has a single line, and it lands on row 0, which is why (0, 2) is the
    // footcloth cell asked about at the end.
    Board b(4, 3, section("map", fill(4, 3, '1')) + section("symbol", symbols(4, 3, "z")) +
                      section("lotus", "000\n000\n000\n120") + section("footcloth", "001"));
    ToolNeeding fish(tool_kind::fish_bomb);
    fish.fish_targets = {{2, 1}};
    ToolNeeding line_bomb(tool_kind::three_rows);
    // The pass is part of the lookup: the same tool kind is found for pass 1 and not for pass 0.
    line_bomb.pass = 1;
    b.model.tool_queue = {fish, line_bomb};
    EXPECT_TRUE(b.model.is_at_fish_aims(2, 1));
    EXPECT_FALSE(b.model.is_at_fish_aims(2, 2));
    EXPECT_TRUE(LevelModel::is_have_tool_need_doing(b.model.tool_queue, tool_kind::three_rows, 1));
    EXPECT_FALSE(LevelModel::is_have_tool_need_doing(b.model.tool_queue, tool_kind::three_rows, 0));
    // Neither queued tool counts as a colour-bomb tool; the answer turns true only once
    // `same_to_fish` joins the queue.
    EXPECT_FALSE(LevelModel::is_have_tool_need_doing_same(b.model.tool_queue));
    b.model.tool_queue.push_back(ToolNeeding(tool_kind::same_to_fish));
    EXPECT_TRUE(LevelModel::is_have_tool_need_doing_same(b.model.tool_queue));
    b.model.of_mark_lotus();
    // The lotus values 1 and 2 both end up with mark 1, so the mark is a flag and does not copy
    // the value. Cells without a lotus stay at 0.
    EXPECT_EQ(b.at(0, 0).lotus_mark, 1);
    EXPECT_EQ(b.at(0, 1).lotus_mark, 1);
    EXPECT_EQ(b.at(0, 2).lotus_mark, 0);
    EXPECT_TRUE(b.model.is_footcolth(0, 2));
    // One footcloth cell is enough for the region, and the off-board (9, 9) ahead of it is skipped
    // without ending the search.
    EXPECT_TRUE(b.model.of_get_footcolth_by_region({{9, 9}, {0, 2}}));
    EXPECT_FALSE(b.model.of_get_footcolth_by_region({{0, 0}, {-1, 2}}));
}

}  // namespace
