// Level file content sections: symbols, specials, layers, obstacles, big stones, jelly bears,
// and the match-free random colour the symbol section draws.
#include <gtest/gtest.h>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "tests/level/LevelFixtures.h"

using levelfixture::fill;
using levelfixture::level;
using levelfixture::plain_board;
using levelfixture::section;
using levelfixture::symbols;

namespace {

std::string board(int rows, int cols, const std::string& symbol_grid, const std::string& more = "") {
    return section("map", fill(rows, cols, '1')) + section("symbol", symbol_grid) + more;
}

// ---- symbols ----

TEST(LevelContentSymbol, CodesLettersAndCakeBlocks) {
    const std::string grid =
        "g,0*,z,x,y\n"     // row 3: "g" in the top row is a random colour
        "999,E,f,j,q\n"    // row 2
        "z,z,h,i,m\n"      // row 1: "m" in the last column is a random colour
        "g,z,n,w,a";       // row 0: a cake bomb A anchor at (0,0)
    // Three random cells, two draws each, in scan order: (1,4), (2,0), (3,0).
    eng::ScriptedRandom r{0, 3, 0, 2, 0, 4};
    LevelModel m(level(4, 5, board(4, 5, grid)));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);

    auto cell = [&](int row, int col) -> const Cell& { return *m.grid[row][col]; };
    // The cake block: anchor 10 and the three pieces stamped by pass 3.
    EXPECT_EQ(cell(0, 0).sub_kind, 10);
    EXPECT_EQ(cell(1, 0).sub_kind, 11);
    EXPECT_EQ(cell(1, 1).sub_kind, 12);
    EXPECT_EQ(cell(0, 1).sub_kind, 13);
    for (const CellPos p : {CellPos{0, 0}, CellPos{1, 0}, CellPos{1, 1}, CellPos{0, 1}}) {
        EXPECT_EQ(cell(p.row, p.col).kind, cell_kind::obstacle);
        EXPECT_EQ(cell(p.row, p.col).hp, 3);
    }
    EXPECT_EQ(cell(0, 2).kind, cell_kind::stone);
    EXPECT_EQ(cell(0, 2).stone_variant, stone_variant::ghost);
    EXPECT_EQ(cell(0, 2).stone_hp, 1);
    EXPECT_EQ(cell(0, 3).stone_variant, stone_variant::bottle);
    EXPECT_EQ(cell(0, 3).stone_hp, 2);
    EXPECT_EQ(cell(0, 3).bottle_color, -1);
    EXPECT_EQ(cell(0, 4).kind, cell_kind::obstacle);
    EXPECT_EQ(cell(0, 4).sub_kind, obstacle_kind::stone);
    EXPECT_EQ(cell(0, 4).hp, 1);
    EXPECT_EQ(cell(1, 2).kind, cell_kind::chocolate);
    EXPECT_EQ(cell(1, 2).chocolate, 1);
    EXPECT_EQ(cell(1, 3).chocolate, 2);
    EXPECT_EQ(cell(1, 4).kind, 3);
    EXPECT_EQ(cell(2, 0).kind, 2);
    EXPECT_EQ(cell(2, 1).hp, 5);  // "E": upper case reads as "e"
    EXPECT_EQ(cell(2, 2).sub_kind, obstacle_kind::stone_oil);
    EXPECT_EQ(cell(2, 2).hp, 1);
    EXPECT_EQ(cell(2, 3).stone_variant, stone_variant::move_stone);
    EXPECT_EQ(cell(2, 3).stone_hp, 1);
    EXPECT_EQ(cell(2, 4).stone_hp, 5);
    EXPECT_EQ(cell(3, 0).kind, 4);
    EXPECT_EQ(cell(3, 1).kind, 0);  // "0*" is no "*": it reads as 0
    EXPECT_EQ(cell(3, 2).kind, -1);
    EXPECT_EQ(cell(3, 3).kind, cell_kind::goods_a);
    EXPECT_EQ(cell(3, 4).kind, cell_kind::goods_b);
}

TEST(LevelContentSymbol, CakeBombBBlock) {
    LevelModel m(level(4, 3, board(4, 3, "z,z,z\nz,z,z\nz,z,z\nm,z,z")));
    EXPECT_EQ(m.grid[0][0]->sub_kind, 20);
    EXPECT_EQ(m.grid[1][0]->sub_kind, 21);
    EXPECT_EQ(m.grid[1][1]->sub_kind, 22);
    EXPECT_EQ(m.grid[0][1]->sub_kind, 23);
    EXPECT_EQ(m.grid[1][1]->hp, 6);
}

TEST(LevelContentSymbol, NumberedCodes) {
    const std::pair<const char*, int> kinds[] = {
        {"4", 4}, {"11", cell_kind::stone}, {"1002", cell_kind::chocolate}, {"1120", cell_kind::stone},
        {"-1", -1}, {"-500", -1}, {"904", cell_kind::obstacle},
    };
    for (const auto& [code, kind] : kinds) {
        LevelModel m(level(4, 3, board(4, 3, "z,z,z\nz,z,z\nz,z,z\nz," + std::string(code) + ",z")));
        EXPECT_EQ(m.grid[0][1]->kind, kind) << code;
    }
}

TEST(LevelContentSymbol, StarCellsSeeEveryFixedCell) {
    // (0,1) lies between two colour-0 symbols; the second draw picks from {1, 2}.
    eng::ScriptedRandom r{7, 1};
    LevelModel m(level(4, 3, board(4, 3, "z,z,z\nz,z,z\nz,z,z\n0,*,0"), 3));
    EXPECT_EQ(m.grid[0][1]->kind, 2);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST(LevelContentSymbol, RandSymbolRules) {
    struct Case {
        const char* grid;  // 3 rows x 5 columns, the cell asked is (1,2)
        int colours;
        std::initializer_list<int> draws;
        int want;
    };
    const Case cases[] = {
        // Empty surroundings: every colour is a candidate; the second draw decides.
        {"z,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z", 5, {1, 3}, 3},
        // Two reds (0) either side: red excluded, candidates {1, 2}.
        {"z,z,z,z,z\nz,0,z,0,z\nz,z,z,z,z", 3, {0, 0}, 1},
        // Blue (1) left, below and below-left: a 2x2 square, candidates {0, 2}.
        {"z,z,z,z,z\nz,1,z,z,z\nz,1,1,z,z", 3, {0, 1}, 2},
        // Every colour blocked (0 by L1 L2, 1 by R1 R2, 2 by U1 D1): the first draw stands.
        {"z,z,2,z,z\n0,0,z,1,1\nz,z,2,z,z", 3, {5}, 2},
    };
    for (const Case& c : cases) {
        LevelModel m(level(3, 5, board(3, 5, c.grid), c.colours));
        eng::ScriptedRandom r(c.draws);
        EXPECT_EQ(m.of_get_rand_symbol(1, 2), c.want) << c.grid;
        EXPECT_EQ(r.remaining(), 0u) << c.grid;
        EXPECT_EQ(r.overruns(), 0u) << c.grid;
    }
    // Off the board it still answers a colour, reading every neighbour as -1.
    LevelModel m(level(3, 5, plain_board(3, 5), 4));
    eng::ScriptedRandom r{0, 6};
    EXPECT_EQ(m.of_get_rand_symbol(-10, 99), 2);
}

// ---- specials and layers ----

TEST(LevelContentLayers, ToolTimerAndShortSections) {
    const std::string more = section("tool", "0,0,0\n0,0,0\n0,4,0\n0,1,0") +
                             section("timer", "0,0,0\n0,5,0\n0,0,0\n0,0,0") +
                             section("lock", "1111111") +  // 7 characters: ignored
                             section("oil", "000\n000\n002\n000");
    LevelModel m(level(4, 3, board(4, 3, symbols(4, 3, "1"), more)));
    EXPECT_EQ(m.grid[1][1]->special, special_kind::bomb);
    EXPECT_EQ(m.grid[1][1]->special_state, 1);
    EXPECT_EQ(m.grid[0][1]->special, special_kind::row);
    EXPECT_EQ(m.grid[2][1]->special, special_kind::timer_bomb);
    EXPECT_EQ(m.grid[2][1]->timer, 5);
    EXPECT_FALSE(m.grid[2][1]->timer_hold);
    // A timer value of 0 leaves the cell alone.
    EXPECT_TRUE(m.grid[1][1]->timer_hold);
    EXPECT_EQ(m.grid[1][1]->timer, 0);
    for (const auto& row : m.grid)
        for (const auto& c : row) EXPECT_EQ(c->lock, 0);
    EXPECT_EQ(m.grid[1][2]->oil, 2);
}

TEST(LevelContentLayers, LayersReachEveryCellAndFormatEmptiesNonBoardCells) {
    const std::string screen = section("map", "111\n111\n111\n011") + section("symbol", symbols(4, 3, "2")) +
                               section("lock", "111\n111\n111\n121") +
                               section("coin", "000\n000\n000\n012") +
                               section("collect_type", "000\n000\n000\n039") +
                               section("havetool", "000\n000\n000\n340") +
                               section("footcloth", "01");  // any length counts
    LevelModel m(level(4, 3, screen));
    EXPECT_EQ(m.grid[0][0]->lock, 0);  // not a board cell
    EXPECT_EQ(m.grid[0][1]->lock, 2);
    EXPECT_EQ(m.grid[3][2]->lock, 1);
    EXPECT_EQ(m.grid[0][2]->coin, 2);
    EXPECT_EQ(m.grid[0][2]->collect_type, 9);
    EXPECT_EQ(m.grid[0][1]->collect_type, 3);
    // have_tool stays only on obstacles.
    EXPECT_EQ(m.grid[0][1]->have_tool, 0);
    EXPECT_EQ(m.grid[0][1]->footcloth, 1);
    EXPECT_EQ(m.grid[1][1]->footcloth, 0);
}

TEST(LevelContentLayers, SecondColourAndHiddenContent) {
    const std::string more = section("color2", "-1,-1,-1\n-1,-1,-1\n-1,-1,-1\n3,*,-1") +
                             section("haveobstacle", "000\n000\n000\nAB0");
    // (0,1): row neighbours 1 and 1, column neighbours 1 and 1: candidates {0, 2, 3, 4}.
    eng::ScriptedRandom r{9, 2};
    LevelModel m(level(4, 3, board(4, 3, "1,1,1\n1,1,1\n1,1,1\na,1,1", more)));
    EXPECT_EQ(m.grid[0][0]->color2, 3);
    EXPECT_EQ(m.grid[0][1]->color2, 3);
    EXPECT_EQ(m.grid[1][0]->color2, -1);
    EXPECT_EQ(m.grid[0][0]->have_obstacle, "A");  // kept on an obstacle
    EXPECT_EQ(m.grid[0][1]->have_obstacle, "0");  // a symbol hides nothing
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

// ---- one-cell obstacles ----

TEST(LevelContentObstacles, FirefliesFactoriesChargeStonesAndStones) {
    const std::string screen =
        section("map", "1110\n1111\n1111\n1111") +
        section("symbol", "1,1,1,1\n1,a,1,1\n1,1,g,1\n1,1,1,1") +   // cake bomb A at (1,2)
        section("firefly", "m005\n0000\n0020\n0300") +      // (3,3) no board, (1,2) cake: ignored
        section("factory_symbol", "ZZZZ\nZZZ1\nZZZZ\nZZZ3") + // (2,3) is a cake piece: ignored
        section("charge_need_color", "ZZZZ\nZZZZ\n2ZZZ\nZZZZ") +
        section("charge_tool", "0000\n0000\n1000\n0000") +
        section("stone_0_color", "5ZZZ\nZ6ZZ\nZZZZ\nZZZZ") +  // only the stone at (2,1) takes it
        section("mushroom", "0300\n0000\n0000\n0000") +      // 3 is too many for a mushroom
        section("hardstone", "0000\n0000\n0000\n0030") +
        section("move_static_stone", "0040\n0000\n0000\n0000") +
        section("hard_move_stone", "0000\n0000\n0000\n2000");
    LevelModel m(level(4, 4, screen));
    const Cell& big = *m.grid[3][0];
    EXPECT_EQ(big.sub_kind, obstacle_kind::firefly);
    EXPECT_EQ(big.hp, 200);  // "m" is the most a firefly takes
    EXPECT_EQ(big.obstacle_color, -1);
    EXPECT_EQ(m.grid[3][3]->kind, -1);
    EXPECT_EQ(m.grid[0][1]->sub_kind, obstacle_kind::firefly);
    EXPECT_EQ(m.grid[0][1]->hp, 3);
    EXPECT_EQ(m.grid[1][2]->sub_kind, 10);
    EXPECT_EQ(m.grid[1][2]->hp, 3);
    EXPECT_EQ(m.grid[2][3]->sub_kind, 12);

    const Cell& factory = *m.grid[0][3];
    EXPECT_EQ(factory.sub_kind, obstacle_kind::factory);
    EXPECT_EQ(factory.hp, 4);
    EXPECT_EQ(factory.obstacle_color, 3);
    EXPECT_EQ(factory.special, 0);

    const Cell& charge = *m.grid[1][0];
    EXPECT_EQ(charge.sub_kind, obstacle_kind::charge);
    EXPECT_EQ(charge.hp, 101);  // the charge need (100) plus one
    EXPECT_EQ(charge.obstacle_color, 2);
    EXPECT_EQ(charge.charge_tool, 1);

    EXPECT_EQ(m.grid[2][1]->sub_kind, obstacle_kind::stone);
    EXPECT_EQ(m.grid[2][1]->obstacle_color, 6);
    EXPECT_EQ(m.grid[3][1]->kind, 1);
    EXPECT_EQ(m.grid[3][2]->kind, cell_kind::stone);
    EXPECT_EQ(m.grid[3][2]->stone_variant, stone_variant::move_static);
    EXPECT_EQ(m.grid[3][2]->stone_hp, 4);
    EXPECT_EQ(m.grid[0][2]->sub_kind, obstacle_kind::hard_stone);
    EXPECT_EQ(m.grid[0][2]->hp, 3);
    EXPECT_EQ(m.grid[0][0]->stone_variant, stone_variant::hard_move);
    EXPECT_EQ(m.grid[0][0]->stone_hp, 2);
}

TEST(LevelContentObstacles, LotusAndMushroom) {
    const std::string more = section("lotus", "000\n000\n000\n120") + section("mushroom", "000\n000\n000\n003");
    LevelModel m(level(4, 3, board(4, 3, symbols(4, 3, "1"), more)));
    EXPECT_EQ(m.grid[0][0]->sub_kind, obstacle_kind::lotus);
    EXPECT_EQ(m.grid[0][1]->hp, 2);
    EXPECT_EQ(m.grid[0][0]->lotus_mark, 0);
    EXPECT_EQ(m.grid[0][2]->kind, 1);  // a mushroom takes 1..2 hit points only
}

// ---- big stones ----

TEST(LevelContentBigStone, OverlappingBlocksAreRejectedWhole) {
    const std::string stones =
        "40000\n"   // row 4: a 2x2 block would leave the board
        "00000\n"
        "00800\n"   // row 2: a 3x3 block at (2,2)
        "00000\n"
        "15000";    // row 0: a 2x2 block at (0,0); the 3x3 at (0,1) meets it
    LevelModel m(level(5, 5, board(5, 5, symbols(5, 5, "1"), section("bigstone", stones))));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const Cell& piece = *m.grid[r][c];
            EXPECT_EQ(piece.sub_kind, obstacle_kind::big_stone);
            EXPECT_EQ(piece.bigstone_type, 1);
            EXPECT_EQ(piece.bigstone_rows, 2);
            EXPECT_EQ(piece.bigstone_anchor, (CellPos{0, 0}));
            EXPECT_EQ(piece.bigstone_is_anchor, r == 0 && c == 0 ? 1 : 0);
        }
    }
    EXPECT_EQ(m.grid[0][0]->bigstone_count, 9);
    // The rejected 3x3 block left its cells alone.
    EXPECT_EQ(m.grid[0][2]->kind, 1);
    EXPECT_EQ(m.grid[1][3]->kind, 1);
    for (int r = 2; r < 5; ++r) {
        for (int c = 2; c < 5; ++c) {
            EXPECT_EQ(m.grid[r][c]->bigstone_type, 8);
            EXPECT_EQ(m.grid[r][c]->bigstone_anchor, (CellPos{2, 2}));
        }
    }
    EXPECT_EQ(m.grid[2][2]->bigstone_count, 16);
    EXPECT_EQ(m.grid[4][0]->kind, 1);
    EXPECT_EQ(m.grid[4][1]->bigstone_type, 0);
}

TEST(LevelContentBigStone, ShortSectionIgnored) {
    LevelModel m(level(4, 3, board(4, 3, symbols(4, 3, "1"), section("bigstone", "000\n100"))));
    EXPECT_EQ(m.grid[0][0]->bigstone_type, 0);
}

// ---- jelly bears ----

TEST(LevelContentBears, PlacementOverlapAndStamping) {
    const std::string bears =
        "U000\n"   // row 3: an origin of no size
        "000h\n"   // row 2: 2 x 1 at (2,3)
        "0000\n"
        "aa0c";    // row 0: 1 x 2 at (0,0); (0,1) is taken; a 3 x 6 at (0,3) leaves the board
    LevelModel m(level(4, 4, board(4, 4, symbols(4, 4, "z"), section("jelly_bear", bears))));
    auto flag = [&](int r, int c) { return m.grid[r][c]->bear_origin_flag; };
    EXPECT_EQ(flag(0, 0), 1);
    EXPECT_EQ(m.grid[0][0]->bear_rows, 1);
    EXPECT_EQ(m.grid[0][0]->bear_cols, 2);
    EXPECT_EQ(flag(0, 1), 0);
    EXPECT_EQ(flag(0, 3), 0);
    EXPECT_EQ(flag(2, 3), 1);
    EXPECT_EQ(m.grid[2][3]->bear_rows, 2);
    EXPECT_EQ(m.grid[2][3]->bear_cols, 1);
    EXPECT_EQ(flag(3, 0), 1);
    EXPECT_EQ(m.grid[3][0]->bear_rows, 0);
    EXPECT_EQ(m.grid[0][1]->bear_origin, (CellPos{0, 0}));
    EXPECT_EQ(m.grid[3][3]->bear_origin, (CellPos{2, 3}));
    EXPECT_EQ(m.grid[1][0]->bear_origin, kNoPos);
    EXPECT_EQ(m.grid[3][0]->bear_origin, kNoPos);
}

TEST(LevelContentBears, AreaMayReachNonBoardCellsInsideTheGrid) {
    // The origin must be a board cell; the rest of the area only has to lie inside the grid.
    const std::string map = "0000\n0000\n0000\n1010";
    const std::string bears = "0000\n0000\na000\na0a0";
    LevelModel m(level(4, 4, section("map", map) + section("symbol", symbols(4, 4, "z")) +
                                 section("jelly_bear", bears)));
    EXPECT_EQ(m.grid[0][0]->bear_origin_flag, 1);  // 1 x 2 over the non-board cell (0,1)
    EXPECT_EQ(m.grid[0][1]->bear_origin, (CellPos{0, 0}));
    EXPECT_EQ(m.grid[0][2]->bear_origin_flag, 1);  // 1 x 2 over the non-board cell (0,3)
    EXPECT_EQ(m.grid[0][3]->bear_origin, (CellPos{0, 2}));
    EXPECT_EQ(m.grid[1][0]->bear_origin_flag, 0);  // the origin itself is no board cell
    EXPECT_EQ(m.of_count_jelly_bear(), 2);
}

TEST(LevelContentBears, AutoMoveOneStepWhenFree) {
    const std::string more = section("jelly_bear", "0000\n000h\n0000\na000") +
                             section("jelly_bear_auto_move", "true");
    // (0,0) moves up; (2,3) would move right off the board and stays.
    eng::ScriptedRandom r{1, 2};
    LevelModel m(level(4, 4, board(4, 4, symbols(4, 4, "z"), more)));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    EXPECT_EQ(m.grid[0][0]->bear_origin_flag, 0);
    EXPECT_EQ(m.grid[1][0]->bear_origin_flag, 1);
    EXPECT_EQ(m.grid[1][0]->bear_cols, 2);
    EXPECT_EQ(m.grid[1][1]->bear_origin, (CellPos{1, 0}));
    EXPECT_EQ(m.grid[0][0]->bear_origin, kNoPos);
    EXPECT_EQ(m.grid[2][3]->bear_origin_flag, 1);

    // Anything but exactly "true" keeps the bears still and draws nothing.
    eng::ScriptedRandom none{};
    LevelModel still(level(4, 4, board(4, 4, symbols(4, 4, "z"),
                                       section("jelly_bear", "0000\n0000\n0000\na000") +
                                           section("jelly_bear_auto_move", "TRUE"))));
    EXPECT_EQ(none.overruns(), 0u);
    EXPECT_EQ(still.grid[0][0]->bear_origin_flag, 1);
}

}  // namespace
