// Activations of specials and boosters, and the damage a clear does to obstacles next to it.
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "tests/support/BoardPicture.h"

using testsupport::BoardPicture;

namespace {

// Calls single activation and damage steps of the rules on small drawn boards and compares what
// they write into the cells' records: hit codes, delays, footcloth and follow-up kinds. The last
// text line of a picture is row 0. Activation tests call a step directly, while most damage tests
// first plant a hit and then let do_exp_around_all pass it to the neighbours. Codes on one cell
// pile up, shown as 1+5, so a test that reuses a board resets it when it needs a fresh picture.
std::string N(const std::string& s) { return BoardPicture::normalize(s); }

// Nine columns are needed to see the beam's delay grow, since it stays 0 for the first three cells
// from the start.
const char* kEmpty9 = R"(
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

// The flag says whether the beam also hits the cell it starts from: with false (0, 0) stays empty,
// with true it takes code 3 at delay 0.
TEST(ToolBeam, RowFromColumnZeroWithItsDelays) {
    BoardPicture b(kEmpty9);
    EXPECT_EQ(1, b.rules().do_tool_line_row(CellPos{0, 0}, false));
    EXPECT_EQ(N(R"(
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . . . .
        . 3 3 3 3 3 3 3 3)"),
              b.hits());
    // From the fourth cell on, the delay is 0.02 plus 0.03 for each further cell: column 8 gives
    // 0.02 + 4 * 0.03 = 0.14. Entry 0 is not compared, as the first beam skips its own cell.
    const float want[9] = {0, 0, 0, 0, 0.02f, 0.05f, 0.08f, 0.11f, 0.14f};
    for (int c = 1; c < 9; ++c) EXPECT_NEAR(want[c], b.rec(0, c).delay, 1e-5) << c;
    EXPECT_EQ(1, b.rules().do_tool_line_row(CellPos{0, 0}, true));
    EXPECT_EQ((std::vector<ClearCode>{3}), b.rec(0, 0).hits);
    EXPECT_EQ(0.0f, b.rec(0, 0).delay);
}

// Neither the stone nor the square marked # stops the beam, and both get code 3 in their records.
// Rows 0 and 1 lie before the footcloth on the way up, so they stay bare.
TEST(ToolBeam, ColumnPassesThroughEverythingAndCarriesFootcloth) {
    BoardPicture b(R"(
        . 1 . .
        # X . .
        . 2^ . .
        . 3 . .
        . 4r . .)");
    EXPECT_EQ(1, b.rules().do_tool_line_col(CellPos{0, 1}, true));
    EXPECT_EQ(N(R"(
        . 3 . .
        . 3 . .
        . 3 . .
        . 3 . .
        . 3 . .)"),
              b.hits());
    // The walk upwards meets footcloth at row 2: from there on every cell spreads it.
    EXPECT_EQ(N(R"(
        . 1 . .
        . 1 . .
        . 1 . .
        . . . .
        . . . .)"),
              b.footcloth());
    // Column 4 of a four-column board and row -1 are both outside, so the beam returns 0.
    EXPECT_EQ(0, b.rules().do_tool_line_col(CellPos{0, 4}, true));
    EXPECT_EQ(0, b.rules().do_tool_line_row(CellPos{-1, 0}, true));
}

// Blasts are cut off at the board's edge and spare their own cell. The flag widens the reach from
// one cell to two: from (3, 3) it covers rows and columns 1 to 3. The little bomb takes just the
// direct neighbours, without diagonals.
TEST(ToolBomb, CornersAndEdges) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    EXPECT_EQ(1, b.rules().do_tool_bomb(CellPos{0, 0}, false));
    EXPECT_EQ(N(R"(
        . . . .
        . . . .
        4 4 . .
        . 4 . .)"),
              b.hits());
    // The first blast left code 4 at (0, 1), (1, 0) and (1, 1), which would otherwise mix with the
    // next picture.
    b.rules().of_reset_all_hits();
    b.rules().do_tool_bomb(CellPos{3, 3}, true);
    EXPECT_EQ(N(R"(
        . 4 4 .
        . 4 4 4
        . 4 4 4
        . . . .)"),
              b.hits());
    b.rules().of_reset_all_hits();
    b.rules().do_tool_bomb_little(CellPos{3, 0});
    EXPECT_EQ(N(R"(
        . 4 . .
        4 . . .
        . . . .
        . . . .)"),
              b.hits());
    EXPECT_EQ(0, b.rules().do_tool_bomb(CellPos{4, 0}, false));
    EXPECT_EQ(0, b.rules().do_tool_bomb_little(CellPos{0, -1}));
}

// Beams that fall outside are dropped and the rest still run: around row 0 only rows 0 and 1
// remain, around column 4 only columns 3 and 4.
TEST(ToolBombLine, ThreeRowsAndThreeColumns) {
    BoardPicture b(R"(
        . . . . .
        . . . . .
        . . . . .
        . . . . .)");
    ToolNeeding rows3(tool_kind::three_rows);
    rows3.pos = CellPos{0, 2};
    EXPECT_EQ(1, b.rules().do_tool_bomb_line(rows3));
    // Only the middle row's beam misses its own cell; the outer beams miss theirs too.
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        3 3 . 3 3
        3 3 . 3 3)"),
              b.hits());
    b.rules().of_reset_all_hits();
    ToolNeeding cols3(tool_kind::three_cols);
    cols3.pos = CellPos{1, 4};
    b.rules().do_tool_bomb_line(cols3);
    EXPECT_EQ(N(R"(
        . . . 3 3
        . . . 3 3
        . . . . .
        . . . 3 3)"),
              b.hits());
    // A kind that is not one of the triple beams is refused with 0.
    ToolNeeding other(tool_kind::bomb_3x3);
    EXPECT_EQ(0, b.rules().do_tool_bomb_line(other));
}

// ---- colour bombs ----

const char* kAims = R"(
    2  .  .  .
    2@ .  .  .
    2% 2~ .  .
    2  1  2  .)";

// The board holds six symbols of colour 2, three bare and three under a lock, oil or moving oil.
// All six are aims, covered or not, and the 1 at (0, 1) is left alone.
TEST(ToolSame, PlainColourBombHitsEveryAimAndCoveredOnesWithTheColour) {
    BoardPicture b(kAims);
    ToolNeeding need(tool_kind::same_colour);
    need.pos = CellPos{0, 3};
    need.aim_colour = 2;
    EXPECT_EQ(1, b.rules().do_tool_same(need));
    EXPECT_EQ(N(R"(
        5 . . .
        5 . . .
        5 5 . .
        5 . 5 .)"),
              b.hits());
    // The locked aim stores the bomb's colour next to its code 5.
    EXPECT_EQ((std::vector<std::int32_t>{2}), b.rec(2, 0).colours);
    // The list was empty before the call; the call fills it in the caller's record.
    EXPECT_EQ(6u, need.aims.size());  // re-aimed from the board
}

TEST(ToolSame, ToLinesDrawsRowOrColumnForUncoveredAims) {
    BoardPicture b(kAims);
    ToolNeeding need(tool_kind::same_to_lines);
    need.pos = CellPos{0, 3};
    need.aim_colour = 2;
    // One number is drawn per bare aim, from the lowest row up: 0 makes (0, 0) a row line, then 1
    // and 1 make (0, 2) and (3, 0) column lines. Covered aims draw nothing, so a script of three
    // numbers is used up exactly.
    eng::ScriptedRandom rnd{0, 1, 1};
    b.rules().do_tool_same(need);
    EXPECT_EQ(0u, rnd.remaining());
    EXPECT_EQ(0u, rnd.overruns());
    // Covered aims (lock, oil, moving oil) take code 5; the others become pending lines.
    EXPECT_EQ(N(R"(
        . . . .
        5 . . .
        5 5 . .
        . . . .)"),
              b.hits());
    EXPECT_EQ(N(R"(
        2c . . .
        2 . . .
        2 2 . .
        2r 1 2c .)"),
              b.board());
    // A new line waits to fire in a later step instead of being hit now; the oiled aim below it in
    // this check gained no line and so is not waiting.
    EXPECT_TRUE(b.cell(0, 0).fire_pending);
    EXPECT_FALSE(b.cell(1, 0).fire_pending);
}

// Type 1 makes no bombs and hits all six aims with code 5. Types 2 and 3 turn the bare aims into
// waiting bombs without hitting them, and differ in special_state, 1 against 2. Covered aims take
// code 5 under each type.
TEST(ToolSame, ToBombsFollowsTheSameBombType) {
    for (int type : {1, 2, 3}) {
        BoardPicture b(kAims);
        b.model().same_bomb_type = type;
        ToolNeeding need(tool_kind::same_to_bombs);
        need.pos = CellPos{0, 3};
        need.aim_colour = 2;
        b.rules().do_tool_same(need);
        SCOPED_TRACE(type);
        if (type == 1) {
            EXPECT_EQ(N("5 . . .\n5 . . .\n5 5 . .\n5 . 5 ."), b.hits());
            EXPECT_EQ(0, b.cell(0, 0).special);
        } else {
            EXPECT_EQ(N(". . . .\n5 . . .\n5 5 . .\n. . . ."), b.hits());
            EXPECT_EQ(special_kind::bomb, b.cell(0, 0).special);
            EXPECT_EQ(type == 3 ? 2 : 1, b.cell(0, 0).special_state);
            EXPECT_TRUE(b.cell(3, 0).fire_pending);
        }
    }
}

// The footcloth lies under the activating cell (0, 3), not under the aims, yet both aims end with
// footcloth 1. They are also marked to be hit next and to fire.
TEST(ToolSame, ToFishMarksTheAimsAndSpreadsFootclothFromItsCell) {
    BoardPicture b(R"(
        2 . . .
        . . . .
        . . . .
        2 1 . 1^)");
    ToolNeeding need(tool_kind::same_to_fish);
    need.pos = CellPos{0, 3};
    need.aim_colour = 2;
    b.rules().do_tool_same(need);
    for (CellPos p : {CellPos{0, 0}, CellPos{3, 0}}) {
        const Cell& c = b.cell(p.row, p.col);
        EXPECT_EQ(special_kind::fish, c.special);
        EXPECT_TRUE(c.hit_next);
        EXPECT_TRUE(c.fire_pending);
        EXPECT_EQ(1, c.footcloth);
    }
    // The plain fish kind belongs to do_tool_fish, so this call returns 0.
    ToolNeeding wrong(tool_kind::fish);
    EXPECT_EQ(0, b.rules().do_tool_same(wrong));
}

// An earlier hit drops a bare symbol from the aims, so (0, 0) keeps its single 1. The locked
// symbol at (2, 0) is still there after its lock absorbed the hit, so it collects 1+5.
TEST(ToolSame, AimsAlreadyHitAreSkipped) {
    BoardPicture b(kAims);
    b.rec(0, 0).of_add_hit(clear_code::plain);  // hit, no cover: no longer an aim
    b.rec(2, 0).of_add_hit(clear_code::plain);  // its lock took that hit: still an aim
    ToolNeeding need(tool_kind::same_colour);
    need.pos = CellPos{0, 3};
    need.aim_colour = 2;
    b.rules().do_tool_same(need);
    EXPECT_EQ(N(R"(
        5 . . .
        1+5 . . .
        5 5 . .
        1 . 5 .)"),
              b.hits());
}

// ---- fish ----

TEST(ToolFish, StrikesTargetsAndCarriesLinesAndBombs) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    ToolNeeding need(tool_kind::fish_line);
    // The target (9, 9) is off the board: it is skipped, and the one listed after it is still
    // struck.
    need.fish_targets = {CellPos{1, 1}, CellPos{9, 9}, CellPos{3, 3}};
    EXPECT_EQ(1, b.rules().do_tool_fish(need));
    EXPECT_EQ(N(". . . 6\n. . . .\n. 6 . .\n. . . ."), b.hits());
    // The struck cell stores what the fish carried and where it goes off, here the target itself.
    // A plain fish carries nothing, so the later run leaves follow_kind at 0.
    EXPECT_EQ(tool_kind::fish_line, b.rec(1, 1).follow_kind);
    EXPECT_EQ((CellPos{1, 1}), b.rec(1, 1).follow_pos);
    b.rules().of_reset_all_hits();
    need.kind = tool_kind::fish;
    b.rules().do_tool_fish(need);
    EXPECT_EQ(0, b.rec(1, 1).follow_kind);
    need.kind = tool_kind::same_colour;
    EXPECT_EQ(0, b.rules().do_tool_fish(need));
}

// ---- booster hit ----

TEST(ToolMagic, HammerOnCells) {
    // In the calls below, 1 means a hit was recorded and 0 that the cell refused it. The third
    // argument is the stone hit, the fourth lets goods be hit.
    BoardPicture b(R"(
        G  G~ 1w .
        #  .  .  .
        X  .  .  .
        1  .  .  .)");
    b.cell(1, 0).sub_kind = 20;  // a cake bomb B piece
    b.cell(1, 0).hp = 3;
    BoardRules& r = b.rules();
    EXPECT_EQ(1, r.do_clear_cell_by_magic(0, 0, false, false));
    EXPECT_EQ(0, r.do_clear_cell_by_magic(3, 0, false, false));  // goods without moving oil
    EXPECT_EQ(1, r.do_clear_cell_by_magic(3, 1, false, false));  // goods under moving oil
    EXPECT_EQ(0, r.do_clear_cell_by_magic(3, 2, false, false));  // wind
    EXPECT_EQ(0, r.do_clear_cell_by_magic(2, 0, false, false));  // no square
    EXPECT_EQ(1, r.do_clear_cell_by_magic(1, 0, false, false));  // cake B without stone hit: 1
    // This second hit joins the first one, so the cell reads 1+2 in the picture at the end.
    EXPECT_EQ(1, r.do_clear_cell_by_magic(1, 0, true, false));   // with it: 2
    EXPECT_EQ(0, r.do_clear_cell_by_magic(9, 9, true, true));
    // The same goods cell refused the hit in the first of the calls on it; with the last argument
    // set it accepts, which is why it shows a single 1.
    EXPECT_EQ(1, r.do_clear_cell_by_magic(3, 0, false, true));
    EXPECT_EQ(N(R"(
        1 1 . .
        . . . .
        1+2 . . .
        1 . . .)"),
              b.hits());
}

// ---- obstacle damage ----

struct StoneCase {
    const char* name;
    int sub_kind;
    // A stone with 0 hit points takes no damage, and a hard stone is damaged at 1 but not at 2.
    int hp;
    // A plain stone with -1 takes damage from any match colour tried here; with a colour set, the
    // match must have the same one.
    int obstacle_color;
    int hit_colour;  // colour of the match next to it
    // The codes expected on the stone, joined by +, or an empty string if it is spared.
    const char* stone_hits;
};

class StoneDamage : public ::testing::TestWithParam<StoneCase> {};

// The match sits at (0, 1), directly below the stone at (1, 1). Its symbol and its hit carry the
// same colour, so that colour is what the stone is judged by.
TEST_P(StoneDamage, BySubKind) {
    const StoneCase& k = GetParam();
    BoardPicture b(". . . .\n. . . .\n. X . .\n. . . .\n");
    Cell& s = b.cell(1, 1);
    s.sub_kind = k.sub_kind;
    s.hp = k.hp;
    s.obstacle_color = k.obstacle_color;
    BoardPicture::set_token(b.cell(0, 1), std::to_string(k.hit_colour));
    b.rec(0, 1).of_add_hit(clear_code::plain, k.hit_colour);
    b.rules().do_exp_around_all();
    std::string got;
    for (std::size_t i = 0; i < b.rec(1, 1).hits.size(); ++i)
        got += (i ? "+" : "") + std::to_string(b.rec(1, 1).hits[i]);
    EXPECT_EQ(std::string(k.stone_hits), got);
}

// The colour test is not shared by the whole family: the factory of colour 2 is hit by a match of
// colour 0, and the charge stone is spared even by its own colour. The names become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StoneDamage,
    ::testing::Values(StoneCase{"stone", 0, 2, -1, 3, "1"},
                      StoneCase{"coloured_stone_same_colour", 0, 2, 3, 3, "1"},
                      StoneCase{"coloured_stone_other_colour", 0, 2, 4, 3, ""},
                      StoneCase{"second_stone", 1, 1, -1, 0, "1"},
                      StoneCase{"cake_a", 11, 3, -1, 0, "1"},
                      StoneCase{"cake_b", 22, 3, -1, 0, "2"},
                      StoneCase{"factory", 30, 4, 2, 0, "1"},
                      StoneCase{"charge_stone", 40, 10, 2, 2, ""},
                      StoneCase{"firefly", 50, 9, -1, 0, "1"},
                      StoneCase{"hard_stone_at_2", 60, 2, -1, 0, ""},
                      StoneCase{"hard_stone_at_1", 60, 1, -1, 0, "1"},
                      StoneCase{"mushroom", 70, 2, -1, 0, "1"},
                      StoneCase{"cover_piece", 80, 1, -1, 0, ""},
                      StoneCase{"lotus", 90, 2, -1, 0, "1"},
                      StoneCase{"no_hit_points", 0, 0, -1, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObstacleDamage, OnlyPlainAndColourBombHitsDamageStones) {
    BoardPicture b(". . . .\n. . . .\n. X . .\n. 3 . .\n");
    // Hit points are set so that an empty result comes from the code of the hit and not from a
    // stone with none left.
    b.cell(1, 1).hp = 3;
    b.rec(0, 1).of_add_hit(clear_code::line);
    b.rules().do_exp_around_all();
    EXPECT_TRUE(b.rec(1, 1).hits.empty());
    // The beam's code is removed first, so that the second pass judges the colour-bomb hit alone.
    b.rec(0, 1).of_reset();
    b.rec(0, 1).of_add_hit(clear_code::same, 3);
    b.rules().do_exp_around_all();
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 1).hits);
}

// The chocolate at (0, 2) serves as a control: it shows that the locked cell still passes damage
// on, just not to stones.
TEST(ObstacleDamage, ALockTakesTheHitSoTheStoneNextToItIsSpared) {
    BoardPicture b(". . . .\n. . . .\n. X . .\n. 3@ C .\n");
    b.cell(1, 1).hp = 3;
    b.rec(0, 1).of_add_hit(clear_code::plain, 3);
    b.rules().do_exp_around_all();
    // The lock's first code is 1: chocolate still takes damage, the stone does not.
    EXPECT_EQ(N(". . . .\n. . . .\n. . . .\n. 1 1 ."), b.hits());
}

// The hit at (0, 1) touches only the right-hand piece at (1, 1). The code is written to the anchor
// (1, 0) and the touched piece keeps none, so the big stone is damaged as one.
TEST(ObstacleDamage, BigStonePiecesPassTheHitToTheirAnchor) {
    BoardPicture b(". . . .\n. . . .\n X X . .\n. 3 . .\n");
    for (int c : {0, 1}) {
        Cell& s = b.cell(1, c);
        s.sub_kind = obstacle_kind::big_stone;
        s.hp = 1;
        s.bigstone_anchor = CellPos{1, 0};
    }
    b.cell(1, 0).bigstone_is_anchor = 1;
    b.rec(0, 1).of_add_hit(clear_code::plain, 3);
    b.rules().do_exp_around_all();
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 0).hits);
    EXPECT_TRUE(b.rec(1, 1).hits.empty());
    // A link read from a damaged level that points off the board is ignored.
    b.rules().of_reset_all_hits();
    b.cell(1, 1).bigstone_anchor = CellPos{40, -3};
    b.rec(0, 1).of_add_hit(clear_code::plain, 3);
    b.rules().do_exp_around_all();
    // The one cell counted is (0, 1) with the planted hit itself.
    EXPECT_EQ(1, b.model().of_count_cells_with_hits());
}

// Four neighbours surround one match of colour 3 at (1, 1). The ghost above it takes no hit, and
// each bottle is judged by its own colour, where -1 stands for empty.
TEST(ObstacleDamage, MoveStonesAndBottles) {
    BoardPicture b(". . . .\n. M . .\nM 3 M .\n. M . .\n");
    auto bottle = [&](int r, int c, int hp, int colour) {
        Cell& s = b.cell(r, c);
        s.stone_variant = stone_variant::bottle;
        s.stone_hp = hp;
        s.bottle_color = colour;
    };
    bottle(1, 0, 2, -1);  // empty bottle: fills with the match's colour
    bottle(1, 2, 1, 4);   // full bottle of another colour: spared
    bottle(0, 1, 1, 3);   // full bottle of the match's colour: hit
    b.cell(2, 1).stone_variant = stone_variant::ghost;
    b.rec(1, 1).of_add_hit(clear_code::plain, 3);
    b.rules().do_exp_around_all();
    EXPECT_EQ(N(R"(
        . . . .
        . . . .
        1 1 . .
        . 1 . .)"),
              b.hits());
    // The bottle takes the colour during the damage pass itself, along with its hit.
    EXPECT_EQ(3, b.cell(1, 0).bottle_color);
}

// The hit and its colour are the same as for the bottle that fills in the test before; the row
// special on the struck cell is what keeps this one empty and unhit.
TEST(ObstacleDamage, AnEmptyBottleIsNotHitNextToASpecial) {
    BoardPicture b(". . . .\n. . . .\nM 3r . .\n. . . .\n");
    b.cell(1, 0).stone_variant = stone_variant::bottle;
    b.cell(1, 0).stone_hp = 2;
    b.rec(1, 1).of_add_hit(clear_code::plain, 3);
    b.rules().do_exp_around_all();
    EXPECT_TRUE(b.rec(1, 0).hits.empty());
    EXPECT_EQ(-1, b.cell(1, 0).bottle_color);
}

// A beam's code 3 damages oil and chocolate, though it spares stones. Each damaged cell takes over
// the delay of the hit that reached it, so the damage appears in step with the beam. The square at
// (0, 6) is empty, but its hit still counts for the chocolate above it.
TEST(ObstacleDamage, OilNextToAClearAndDelaysFollowTheHit) {
    BoardPicture b(R"(
        . . . . . . . . .
        . . . . . . . . .
        . . . . . . C 2% .
        . . . . . . . 1 .)");
    b.rules().do_tool_line_row(CellPos{0, 0}, false);  // reaches (0, 7) with delay 0.11
    b.rules().do_exp_around_all();
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 7).hits);
    EXPECT_NEAR(0.11f, b.rec(1, 7).delay, 1e-5);
    // Chocolate next to a beam cell: (0, 6) reaches it first, with the smaller delay.
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 6).hits);
    EXPECT_NEAR(0.08f, b.rec(1, 6).delay, 1e-5);
}

// This call spreads damage around one given cell, using the record passed in, instead of scanning
// the board. A row outside the board gives 0 even though that record holds a hit.
TEST(ObstacleDamage, CakeDamageHitsStonesOfTheFamily) {
    BoardPicture b(". . . .\n. . . .\nM 3 . .\n. . . .\n");
    b.rec(1, 1).of_add_hit(clear_code::plain, 3);
    EXPECT_EQ(1, b.rules().do_exp_around_cake(1, 1, b.rec(1, 1)));
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 0).hits);
    EXPECT_EQ(0, b.rules().do_exp_around_cake(7, 1, b.rec(1, 1)));
}

// ---- resets ----

TEST(ToolResets, WindMarksAndAllHits) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    b.cell(0, 0).wind = 1;
    b.cell(0, 1).wind = 2;
    // Only the mark 1 is cleared; a wind value of 2 stays.
    EXPECT_EQ(1, b.rules().of_reset_wind_marks());
    EXPECT_EQ(0, b.cell(0, 0).wind);
    EXPECT_EQ(2, b.cell(0, 1).wind);
    b.rec(1, 1).of_add_hit(3);
    b.model().create_special[1][1] = 4;
    b.model().group_size[1][1] = 5;
    b.model().gather_pos[1][1] = CellPos{1, 1};
    b.cell(1, 1).fire_pending = true;
    // Besides the hits, this clears the plans kept per cell: the special to create, the group size
    // and the gathering point, which goes back to kNoPos. The fire_pending flag has to outlive it,
    // because specials made by a colour bomb rely on it to go off later.
    EXPECT_EQ(1, b.rules().of_reset_all_hits());
    EXPECT_TRUE(b.rec(1, 1).hits.empty());
    EXPECT_EQ(0, b.model().create_special[1][1]);
    EXPECT_EQ(0, b.model().group_size[1][1]);
    EXPECT_EQ(kNoPos, b.model().gather_pos[1][1]);
    EXPECT_TRUE(b.cell(1, 1).fire_pending);  // per-turn flags stay
}

}  // namespace
