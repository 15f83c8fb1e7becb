// The board decoration's rules, as tables of board shapes (inline level texts) and the
// ordered list of pieces each gives; no scene is involved.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/BoardDecor.h"
#include "level/LevelModel.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardLevelText.h"

namespace {

using boardtest::level_text;
using boardtest::section;

// A cell of 128 units, so pictures are at scale 1 and cell (r, c) is centred on
// (64 + 128 c, 64 + 128 r).
const DecorGeometry kGeo{128, 128};

// At most six significant digits, as "%g" writes them.
std::string number(float v) {
    // The longest text "%g" makes of a float, such as "-1.17549e-38", is far shorter than the 32
    // bytes, and snprintf would cut a longer one instead of writing past the end.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Gives the word the expected strings use for a layer. The switch has no default, so a value
// outside its cases falls through to the "?" below.
const char* layer_name(DecorLayer l) {
    switch (l) {
        case DecorLayer::tile: return "tile";
        case DecorLayer::road: return "road";
        case DecorLayer::obstacle: return "obstacle";
        case DecorLayer::symbol: return "symbol";
        case DecorLayer::effect: return "effect";
        case DecorLayer::footcloth: return "footcloth";
    }
    return "?";
}

// One piece in one line: the picture, "@r,c" when it stands on a cell's centre (else its
// coordinates), then whatever differs from a plain tile-layer sprite at z 1: the anchor,
// the rotation, the layer and z, the kind, the pulse; a scale other than the geometry's.
std::string describe(const DecorPiece& p, const DecorGeometry& geo = kGeo) {
    // The text is built in a fixed order (picture, place, anchor, rotation, layer, kind, pulse,
    // scale) and the tables compare it whole. Moving or rewording one part here breaks each
    // expected string that contains it.
    std::string s = p.picture;
    // Undoes the cell-centre formula: with 128-unit cells x = 192 gives 192 / 128 - 0.5 = column
    // 1, while a wall at x = 128 gives 0.5 and so no cell.
    const float col = p.position.x / geo.cell_width - 0.5f;
    const float row = p.position.y / geo.cell_height - 0.5f;
    // A coordinate is whole when a round trip through int leaves it unchanged. There is no
    // tolerance, so both values have to come out exact. They do for the centres of kGeo, because
    // dividing by 128 only changes a float's exponent.
    if (col == static_cast<float>(static_cast<int>(col)) && row == static_cast<float>(static_cast<int>(row)))
        s += " @" + number(row) + "," + number(col);
    else
        s += " (" + number(p.position.x) + "," + number(p.position.y) + ")";
    // The anchor is written for sprites only, so a layout with an unusual anchor reads the same as
    // one without. The anchor also tells the quarter: y grows upwards, so "a1,0" puts the
    // picture's lower right corner on the centre and the picture fills the cell's upper left
    // quarter.
    if (p.kind == DecorKind::sprite && !(p.anchor == eng::Vec2{0.5f, 0.5f}))
        s += " a" + number(p.anchor.x) + "," + number(p.anchor.y);
    if (p.rotation != 0) s += " r" + number(p.rotation);
    // Layer and z appear together as soon as either differs from the default. The exit marker
    // therefore reads "tile z2" although its layer is the plain one.
    if (p.layer != DecorLayer::tile || p.z != 1) s += std::string(" ") + layer_name(p.layer) + " z" + std::to_string(p.z);
    if (p.kind == DecorKind::looping_layout) s += " loop";
    if (p.kind == DecorKind::kept_layout) s += " kept";
    if (p.pulse) s += " pulse";
    const eng::Vec2 scale = geo.scale();
    // A string without an "s" part thus also asserts that the scale is the geometry's. Looping
    // layouts may instead carry the horizontal scale on both axes, which differs from the
    // geometry's scale only when cells are not square.
    if (!(p.scale == scale) && !(p.kind == DecorKind::looping_layout && p.scale == eng::Vec2{scale.x, scale.x}))
        s += " s" + number(p.scale.x) + "," + number(p.scale.y);
    return s;
}

// Keeps the order of the pieces, so comparing the result checks the drawing order as well as the
// content.
std::vector<std::string> describe_all(const std::vector<DecorPiece>& pieces, const DecorGeometry& geo = kGeo) {
    std::vector<std::string> out;
    for (const DecorPiece& p : pieces) out.push_back(describe(p, geo));
    return out;
}

// Runs level text through the model and the decoration to descriptions in kGeo. The result is
// plain strings, so nothing in it depends on the model, which ends with this call.
std::vector<std::string> decorate(const std::string& text, bool show_exits = false) {
    const LevelModel m(text);
    return describe_all(BoardDecor::of_create_map(m, kGeo, show_exits));
}

// ---- the frame around the playable area ----------------------------------------------

struct ShapeCase {
    // Says in words which rule the row shows.
    const char* what;
    std::vector<std::string> map;  // top row first
    // Expected descriptions for the whole board, not a selection: one extra, missing or reordered
    // piece fails the row.
    std::vector<std::string> pieces;
};

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

// Exit markers stay off here through the default of decorate(), so the lists hold just tiles and
// frame pieces.
TEST_P(ShapeTable, GivesItsPiecesInDrawingOrder) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(decorate(level_text(c.map)), c.pieces);
}

// Cells are listed from the bottom row up and from left to right, although the maps are written
// top row first: in {"000", "110", "100", "000"} the "100" is row 1 and comes first. Within a
// playable cell the tile leads, then the convex corners, then the edge halves. In the L shape,
// cell (1,0) has no right half in its upper right quarter, because the concave piece standing on
// (1,1) closes the frame there.
const ShapeCase kShapes[] = {
    {"a single cell gets four convex corners and no edge halves",
     {"000", "000", "010", "000"},
     {"map_cell_2.png @1,1", "map_bar_outer_0.png @1,1 a1,0", "map_bar_outer_3.png @1,1 a1,1",
      "map_bar_outer_2.png @1,1 a0,1", "map_bar_outer_1.png @1,1 a0,0"}},
    {"a single cell in the corner of the grid: outside the grid counts as not playable",
     {"000", "000", "000", "100"},
     {"map_cell_2.png @0,0", "map_bar_outer_0.png @0,0 a1,0", "map_bar_outer_3.png @0,0 a1,1",
      "map_bar_outer_2.png @0,0 a0,1", "map_bar_outer_1.png @0,0 a0,0"}},
    {"a straight run: edge halves along it, convex corners only at its ends",
     {"000", "000", "111", "000"},
     {"map_cell_1.png @1,0", "map_bar_outer_0.png @1,0 a1,0", "map_bar_outer_3.png @1,0 a1,1",
      "map_bar_below.png @1,0 a0,1", "map_bar_top.png @1,0 a0,0",
      "map_cell_2.png @1,1", "map_bar_below.png @1,1 a1,1", "map_bar_below.png @1,1 a0,1",
      "map_bar_top.png @1,1 a0,0", "map_bar_top.png @1,1 a1,0",
      "map_cell_1.png @1,2", "map_bar_outer_2.png @1,2 a0,1", "map_bar_outer_1.png @1,2 a0,0",
      "map_bar_below.png @1,2 a1,1", "map_bar_top.png @1,2 a1,0"}},
    {"a vertical run: left and right halves, corners at top and bottom",
     {"000", "010", "010", "000"},
     {"map_cell_2.png @1,1", "map_bar_outer_3.png @1,1 a1,1", "map_bar_outer_2.png @1,1 a0,1",
      "map_bar_left.png @1,1 a1,0", "map_bar_right.png @1,1 a0,0",
      "map_cell_1.png @2,1", "map_bar_outer_0.png @2,1 a1,0", "map_bar_outer_1.png @2,1 a0,0",
      "map_bar_left.png @2,1 a1,1", "map_bar_right.png @2,1 a0,1"}},
    {"an L-shaped notch: the empty cell with playable cells to its left and above gets the "
     "concave piece in its upper-left quarter",
     {"000", "110", "100", "000"},
     {"map_cell_1.png @1,0", "map_bar_outer_3.png @1,0 a1,1", "map_bar_outer_2.png @1,0 a0,1",
      "map_bar_left.png @1,0 a1,0",
      "map_bar_inner_0.png @1,1 a1,0",
      "map_cell_2.png @2,0", "map_bar_outer_0.png @2,0 a1,0", "map_bar_left.png @2,0 a1,1",
      "map_bar_top.png @2,0 a0,0",
      "map_cell_1.png @2,1", "map_bar_outer_2.png @2,1 a0,1", "map_bar_outer_1.png @2,1 a0,0",
      "map_bar_top.png @2,1 a1,0"}},
};

// Each row becomes a test of its own, named by its index in the array. A row inserted in the
// middle renumbers those after it, which matters to filters that select by number.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::ValuesIn(kShapes));

// The hole is (1,1), the zero in "101", which is the second row from the bottom. Selecting by
// position finds what stands on its centre (192,192); the neighbours' own pieces stand on other
// centres and drop out.
TEST(BoardDecor, AHoleGetsFourConcaveCornersAndItsNeighboursNoEdgeTowardsIt) {
    const LevelModel m(level_text({"111", "111", "101", "111"}));
    std::vector<std::string> at_hole;
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        if (p.position == kGeo.center(1, 1)) at_hole.push_back(describe(p));
    EXPECT_EQ(at_hole, (std::vector<std::string>{"map_bar_inner_0.png @1,1 a1,0", "map_bar_inner_3.png @1,1 a1,1",
                                                 "map_bar_inner_2.png @1,1 a0,1", "map_bar_inner_1.png @1,1 a0,0"}));
}

// The picture follows the parity of row + column: (0,0) and (1,3) have even sums and give
// map_cell_2.png, (0,1) and (2,3) have odd sums and give map_cell_1.png. The map has 2 + 3 + 4 + 2
// = 11 playable cells from the bottom up, hence eleven entries.
TEST(BoardDecor, EveryPlayableCellGetsOneCheckeredTileAndNoOtherCellOne) {
    const LevelModel m(level_text({"0110", "1111", "1011", "1100"}));
    std::vector<std::string> tiles;
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        if (p.picture == BoardDecor::kTileLight || p.picture == BoardDecor::kTileDark) tiles.push_back(describe(p));
    EXPECT_EQ(tiles, (std::vector<std::string>{"map_cell_2.png @0,0", "map_cell_1.png @0,1", "map_cell_1.png @1,0",
                                               "map_cell_1.png @1,2", "map_cell_2.png @1,3", "map_cell_2.png @2,0",
                                               "map_cell_1.png @2,1", "map_cell_2.png @2,2", "map_cell_1.png @2,3",
                                               "map_cell_2.png @3,1", "map_cell_1.png @3,2"}));
}

TEST(BoardDecor, DecorationCellsAndChocolateSourcesAreNotPlayable) {
    // Map values 2..5 decorate the square but are no board cells.
    const LevelModel m(level_text({"000", "000", "151", "000"}));
    // The 5 sits in the middle of row 1. The last two calls go one step outside the grid, below
    // row 0 and past column 2, and must answer false as well.
    EXPECT_FALSE(BoardDecor::is_playable(m, 1, 1));
    EXPECT_TRUE(BoardDecor::is_playable(m, 1, 0));
    EXPECT_FALSE(BoardDecor::is_playable(m, -1, 0));
    EXPECT_FALSE(BoardDecor::is_playable(m, 1, 3));
    // Nothing stands on the chocolate source: no tile, and with playable cells only to its
    // left and right no concave corner either.
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        EXPECT_FALSE(p.position == kGeo.center(1, 1)) << describe(p);
}

// ---- walls, doors, exits -------------------------------------------------------------

TEST(BoardDecor, WallsStandOnTheSharedSideOfTwoPlayableCells) {
    // Bars on the right and the top of (1,0), one given from above onto (1,1), and one towards
    // the empty right column, which the level file cannot give.
    const std::string bars = section("bar", "1,0,1,1\n1,0,2,0\n2,1,1,1\n0,2,0,3");
    const LevelModel m(level_text({"1110", "1110", "1110", "1110"}, bars));
    std::vector<std::string> walls;
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        if (p.picture == BoardDecor::kWallRight || p.picture == BoardDecor::kWallTop) walls.push_back(describe(p));
    // Each wall lies midway between the centres of its two cells. (1,0) and (1,1) are centred on x
    // 64 and 192 at y 192, which gives (128,192); (1,0) and (2,0) are centred on y 192 and 320,
    // which gives (64,256). The third bar names the upper cell first and still becomes a top wall
    // of the lower one. The fourth leaves no piece.
    EXPECT_EQ(walls, (std::vector<std::string>{"map_bar_d0.png (128,192) symbol z2", "map_bar_d1.png (64,256) symbol z2",
                                               "map_bar_d1.png (192,256) symbol z2"}));
}

TEST(BoardDecor, FeedLinkDoorsStandAboveTheEntryAndTurnedBelowTheExit) {
    // (3,1) is fed from (0,1) over an empty row.
    const LevelModel m(level_text({"111", "111", "000", "111"}, section("from", "3,1:0,1")));
    std::vector<std::string> doors;
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        if (p.kind != DecorKind::sprite) doors.push_back(describe(p));
    // The exit cell (0,1) is in the lower row, so its pair comes first. Its centre is at y 64 and
    // the doors stand 55.04 below, at 8.96; the entry (3,1) is centred on y 448 and its doors
    // stand 57.6 above, at 505.6. Each door is two layouts at the same point, one in the effect
    // layer and one in the obstacle layer.
    EXPECT_EQ(doors, (std::vector<std::string>{
                         "csb/tessarune_effect_2021/eff_door.csb (192,8.96) r180 effect z-1 loop",
                         "csb/tessarune_effect_2021/eff_door_behind.csb (192,8.96) r180 obstacle z-1 loop",
                         "csb/tessarune_effect_2021/eff_door.csb (192,505.6) effect z-1 loop",
                         "csb/tessarune_effect_2021/eff_door_behind.csb (192,505.6) obstacle z-1 loop"}));
}

TEST(BoardDecor, DoorsTakeTheCellScaleUniformly) {
    // Cells of 80 units against pictures made for 128 give 80 / 128 = 0.625.
    const DecorGeometry geo{80, 80};
    const LevelModel m(level_text({"111", "111", "111", "111"}, section("from", "3,1:0,1")));
    for (const DecorPiece& p : BoardDecor::of_create_map(m, geo, false)) {
        if (p.kind != DecorKind::looping_layout) continue;
        EXPECT_FLOAT_EQ(p.scale.x, 0.625f);
        EXPECT_FLOAT_EQ(p.scale.y, 0.625f);
    }
}

TEST(BoardDecor, ExitMarkersOnlyWhenTheLevelWantsGoods) {
    const std::string exits = section("exit", "0,0\n0,2\n2,1");
    const std::string text = level_text({"111", "111", "111", "111"}, exits);
    // Builds the same level anew for each call, so the two results differ only by the flag.
    auto markers = [&](bool show) {
        std::vector<std::string> out;
        const LevelModel m(text);
        for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, show))
            if (p.picture == BoardDecor::kExit) out.push_back(describe(p));
        return out;
    };
    EXPECT_EQ(markers(false), std::vector<std::string>{});
    // Below the centre by the cell height / 1.8, over the tile, pulsing; right after its tile.
    EXPECT_EQ(markers(true), (std::vector<std::string>{"map_exit.png (64,-7.11111) tile z2 pulse",
                                                       "map_exit.png (320,-7.11111) tile z2 pulse",
                                                       "map_exit.png (192,248.889) tile z2 pulse"}));
    // The full list is needed here, since the filtered one cannot show that a marker directly
    // follows the tile of its own cell.
    const LevelModel m(text);
    const std::vector<DecorPiece> all = BoardDecor::of_create_map(m, kGeo, true);
    // ASSERT rather than EXPECT: the test has to stop here on a short list, before the indexing
    // below reads past its end.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].picture, BoardDecor::kTileDark);
    EXPECT_EQ(all[1].picture, BoardDecor::kExit);

    // Without an exit list every cell of the bottom row is an exit.
    const LevelModel bottom(level_text({"111", "111", "111", "111"}));
    int count = 0;
    // The comparison adds 1 for a marker and 0 for any other piece.
    for (const DecorPiece& p : BoardDecor::of_create_map(bottom, kGeo, true)) count += p.picture == BoardDecor::kExit;
    EXPECT_EQ(count, 3);
}

// Targets 12 and 13 count, and only with an amount above zero: target 0 with amount 10 does not,
// nor do 12 and 13 with 0 and -2. A null target list is allowed and means no goods are wanted.
TEST(BoardDecor, GoodsOfEitherKindAreWhatShowsTheExits) {
    struct Case {
        const char* targets;
        bool wanted;
    };
    for (const Case& c : {Case{"", false}, Case{"[target_s12]3[target_s12]", true},
                          Case{"[target_s13]1[target_s13]", true}, Case{"[target_s0]10[target_s0]", false},
                          Case{"[target_s12]0[target_s12][target_s13]-2[target_s13]", false}}) {
        SCOPED_TRACE(c.targets);
        const LevelTargets t(std::string(c.targets) + level_text({"111", "111", "111", "111"}));
        EXPECT_EQ(BoardDecor::wants_goods(&t), c.wanted);
    }
    EXPECT_FALSE(BoardDecor::wants_goods(nullptr));
}

// ---- roads ---------------------------------------------------------------------------

struct RoadCase {
    const char* what;
    // One path per line, as a flat run of row,column pairs: "1,0,1,1" is cell (1,0) followed by
    // (1,1).
    const char* road;  // the "road" section
    std::vector<std::string> tiles;
};

class RoadTable : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadTable, GivesOneTilePerCellOfEveryPath) {
    const RoadCase& c = GetParam();
    const LevelModel m(level_text({"1111", "1111", "1111", "1111"}, section("road", c.road)));
    std::vector<std::string> tiles;
    // The layer alone separates road tiles from the rest, so a road tile moved to another layer
    // would go missing from the result.
    for (const DecorPiece& p : BoardDecor::of_create_map(m, kGeo, false))
        if (p.layer == DecorLayer::road) tiles.push_back(describe(p));
    EXPECT_EQ(tiles, c.tiles);
}

// A path is treated as a ring: the first cell's predecessor is the last cell. In the closed square
// (1,0) is entered from (2,0) above and left to (1,1) on the right, which gives the angle at 90.
// In the open stretch (0,0) follows (0,3), which is no neighbour, so the entry is taken opposite
// the next cell (0,1) and the tile is straight. Tiles come in path order, not sorted by row.
const RoadCase kRoads[] = {
    {"a closed square of four cells gives four corners",
     "1,0,1,1,2,1,2,0",
     {"map_road_angle.png @1,0 r90 road z2", "map_road_angle.png @1,1 road z2",
      "map_road_angle.png @2,1 r-90 road z2", "map_road_angle.png @2,0 r180 road z2"}},
    {"the same square the other way round",
     "1,0,2,0,2,1,1,1",
     {"map_road_angle.png @1,0 r90 road z2", "map_road_angle.png @2,0 r180 road z2",
      "map_road_angle.png @2,1 r-90 road z2", "map_road_angle.png @1,1 road z2"}},
    {"two cells in a row give two straight tiles",
     "1,0,1,1",
     {"map_road_bar.png @1,0 road z2", "map_road_bar.png @1,1 r180 road z2"}},
    {"two cells in a column give two straight tiles",
     "1,2,2,2",
     {"map_road_bar.png @1,2 r-90 road z2", "map_road_bar.png @2,2 r90 road z2"}},
    {"an open stretch: its ends look straight, the jump back is mirrored away",
     "0,0,0,1,0,2,0,3",
     {"map_road_bar.png @0,0 r180 road z2", "map_road_bar.png @0,1 r180 road z2",
      "map_road_bar.png @0,2 r180 road z2", "map_road_bar.png @0,3 r180 road z2"}},
    {"two paths, in file order",
     "3,0,3,1\n0,3,1,3",
     {"map_road_bar.png @3,0 road z2", "map_road_bar.png @3,1 r180 road z2", "map_road_bar.png @0,3 r-90 road z2",
      "map_road_bar.png @1,3 r90 road z2"}},
};

INSTANTIATE_TEST_SUITE_P(Roads, RoadTable, ::testing::ValuesIn(kRoads));

// For a corner only the pair of sides matters, not the direction: left and above give 0 both ways.
// A straight tile does depend on direction, 180 when the path runs to the right and 0 when it runs
// to the left.
TEST(BoardDecor, RoadTileTurnsByWhereThePathEntersAndLeaves) {
    struct Case {
        CellPos previous, next;
        const char* tile;
    };
    // Row 6 is above this cell and row 4 below it, since rows count upwards.
    const CellPos p{5, 5};
    const Case cases[] = {
        // straight
        {{5, 4}, {5, 6}, "map_road_bar.png @5,5 r180 road z2"},
        {{5, 6}, {5, 4}, "map_road_bar.png @5,5 road z2"},
        {{4, 5}, {6, 5}, "map_road_bar.png @5,5 r90 road z2"},
        {{6, 5}, {4, 5}, "map_road_bar.png @5,5 r-90 road z2"},
        // entering horizontally
        {{5, 4}, {6, 5}, "map_road_angle.png @5,5 road z2"},
        {{5, 4}, {4, 5}, "map_road_angle.png @5,5 r-90 road z2"},
        {{5, 6}, {6, 5}, "map_road_angle.png @5,5 r90 road z2"},
        {{5, 6}, {4, 5}, "map_road_angle.png @5,5 r180 road z2"},
        // entering vertically
        {{4, 5}, {5, 6}, "map_road_angle.png @5,5 r180 road z2"},
        {{4, 5}, {5, 4}, "map_road_angle.png @5,5 r-90 road z2"},
        {{6, 5}, {5, 6}, "map_road_angle.png @5,5 r90 road z2"},
        {{6, 5}, {5, 4}, "map_road_angle.png @5,5 road z2"},
        // a jump on one side is the other side mirrored through the point
        {{1, 1}, {5, 6}, "map_road_bar.png @5,5 r180 road z2"},
        {{5, 4}, {9, 9}, "map_road_bar.png @5,5 r180 road z2"},
        {{0, 5}, {5, 4}, "map_road_bar.png @5,5 road z2"},
        // jumps on both sides: still one tile, the path is not dropped
        {{1, 1}, {9, 9}, "map_road_angle.png @5,5 r180 road z2"},
    };
    for (const Case& c : cases) {
        // Names the failing pair of neighbours, because all cases share the one assertion below.
        SCOPED_TRACE(std::to_string(c.previous.row) + "," + std::to_string(c.previous.col) + " -> " +
                     std::to_string(c.next.row) + "," + std::to_string(c.next.col));
        EXPECT_EQ(describe(BoardDecor::of_create_map_road_cell_new(c.previous, p, c.next, kGeo)), c.tile);
    }
}

// ---- footcloth and the dump ----------------------------------------------------------

TEST(BoardDecor, FootclothCellsInRowThenColumnOrder) {
    // The section is written top row first like the map, so the last line "011" is row 0 and
    // yields (0,1) and (0,2), while "010" is row 2 and yields (2,1).
    const std::string cloth = section("footcloth", "000\n010\n100\n011");
    const LevelModel m(level_text({"111", "111", "111", "111"}, cloth));
    EXPECT_EQ(BoardDecor::footcloth_cells(m), (std::vector<CellPos>{{0, 1}, {0, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(describe(BoardDecor::footcloth_piece({2, 1}, kGeo)),
              "csb/tessarune_ui_spine_symbol/symbol_footcloth.csb @2,1 footcloth z1 kept");
}

TEST(BoardDecor, GeometryDumpOfASmallBoard) {
    // Four rows by three columns: after the four header lines comes one line per row from the
    // bottom up, with x and y of each centre. A tab follows every number, including the last on a
    // line. The scale is 60 / 128 = 0.46875.
    EXPECT_EQ(BoardDecor::geometry_dump(4, 3, DecorGeometry{60, 60}),
              "map_cell_width = 60\nmap_cell_height = 60\nscale_map_x = 0.46875\nscale_map_y = 0.46875\n"
              "30\t30\t90\t30\t150\t30\t\n"
              "30\t90\t90\t90\t150\t90\t\n"
              "30\t150\t90\t150\t150\t150\t\n"
              "30\t210\t90\t210\t150\t210\t\n");
    // Floats with at most six significant digits.
    EXPECT_EQ(BoardDecor::geometry_dump(1, 1, DecorGeometry{720.0f / 7, 720.0f / 7}),
              "map_cell_width = 102.857\nmap_cell_height = 102.857\nscale_map_x = 0.803571\n"
              "scale_map_y = 0.803571\n51.4286\t51.4286\t\n");
    // An empty board still gets its header, and no blank line after it.
    EXPECT_EQ(BoardDecor::geometry_dump(0, 0, DecorGeometry{80, 80}),
              "map_cell_width = 80\nmap_cell_height = 80\nscale_map_x = 0.625\nscale_map_y = 0.625\n");
}

}  // namespace
