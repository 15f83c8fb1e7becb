#pragma once
// BoardDecor: the static picture under a board's pieces, worked out from the level model's
// board shape alone.
//
// The decoration is a pure function of the shape: which cells are playable (board flag 1;
// a position outside the grid counts as not playable), their bars, exit flags, feed-link
// doors, footcloth and the conveyor roads. BoardDecor turns that into an ordered list of
// pieces (picture, position, anchor, rotation, layer, z, scale); the board controller
// (PanelGame_decor.cpp) makes one node per piece. Nothing here touches a scene, so the
// rules can be checked as tables of shapes.
//
// Geometry. Positions are board coordinates: the centre of cell (row, col) is
// ((col + 0.5) x cell width, (row + 0.5) x cell height), row 0 at the bottom. Pictures are
// drawn in a 128-unit space and scaled by cell size / 128. The frame around the playable
// area is made of quarter-cell pieces placed at a cell's centre, anchored at the corner of
// the quarter they cover: (1, 0) upper-left, (0, 0) upper-right, (0, 1) lower-right,
// (1, 1) lower-left.
//
// Drawing order of of_create_map, per cell (rows from 0 upward, columns left to right):
//   playable cell:   tile and exit marker, convex corners (upper-left, lower-left,
//                    lower-right, upper-right), edge halves (left upper and lower, bottom left
//                    and right, right upper and lower, top right and left), walls (right, top),
//                    feed-link doors (entry, then exit; front half, then back half);
//   other cell:      concave corners (upper-left, lower-left, lower-right, upper-right);
// then the roads, path by path, cell by cell.
#include <string>
#include <vector>

#include "level/CellPos.h"
#include "platform/engine/Types.h"

class LevelModel;
class LevelTargets;

// The board layer a piece goes on (PanelGame's layer of the same name).
enum class DecorLayer { tile, road, obstacle, symbol, effect, footcloth };

// What a piece is made as: a sprite of a frame, or a layout whose timeline loops (the
// feed-link doors) or plays once and keeps its node (the footcloth).
enum class DecorKind { sprite, looping_layout, kept_layout };

struct DecorPiece {
    DecorKind kind = DecorKind::sprite;
    std::string picture;              // sprite-frame name, or layout path for a layout
    eng::Vec2 position;               // board coordinates
    eng::Vec2 anchor{0.5f, 0.5f};     // not applied to a layout
    float rotation = 0;               // degrees, clockwise
    DecorLayer layer = DecorLayer::tile;
    int z = 1;
    eng::Vec2 scale{1, 1};            // x and y
    bool pulse = false;               // the exit marker: opacity 180, fading 180 <-> 250 and
                                      // bobbing 5 units (x scale y) down and up, 1 s each way

    friend bool operator==(const DecorPiece&, const DecorPiece&) = default;
};

// The cell size the decoration is laid out for.
struct DecorGeometry {
    float cell_width = 128;
    float cell_height = 128;

    // Scale of the 128-unit pictures.
    eng::Vec2 scale() const { return {cell_width / 128, cell_height / 128}; }
    eng::Vec2 center(int row, int col) const {
        return {(static_cast<float>(col) + 0.5f) * cell_width, (static_cast<float>(row) + 0.5f) * cell_height};
    }
};

class BoardDecor {
public:
    // Pictures and layouts of the decoration.
    static constexpr const char* kTileLight = "map_cell_1.png";  // drawn with aliased sampling
    static constexpr const char* kTileDark = "map_cell_2.png";
    static constexpr const char* kExit = "map_exit.png";
    static constexpr const char* kEdgeLeft = "map_bar_left.png";
    static constexpr const char* kEdgeBelow = "map_bar_below.png";
    static constexpr const char* kEdgeRight = "map_bar_right.png";
    static constexpr const char* kEdgeTop = "map_bar_top.png";
    static constexpr const char* kWallRight = "map_bar_d0.png";
    static constexpr const char* kWallTop = "map_bar_d1.png";
    static constexpr const char* kRoadStraight = "map_road_bar.png";
    static constexpr const char* kRoadCorner = "map_road_angle.png";
    static constexpr const char* kDoorFront = "csb/tessarune_effect_2021/eff_door.csb";
    static constexpr const char* kDoorBehind = "csb/tessarune_effect_2021/eff_door_behind.csb";
    static constexpr const char* kFootclothLayout = "csb/tessarune_ui_spine_symbol/symbol_footcloth.csb";
    // "map_bar_outer_<q>.png" / "map_bar_inner_<q>.png" for quarter q: 0 upper-left,
    // 1 upper-right, 2 lower-right, 3 lower-left.
    static std::string outer_corner(int quarter);
    static std::string inner_corner(int quarter);

    // Every frame and every layout the decoration may use.
    static std::vector<std::string> frames();
    static std::vector<std::string> layouts();

    // Whether (row, col) is a playable cell; false outside the grid.
    static bool is_playable(const LevelModel& m, int row, int col);
    // Exit markers are drawn only when the level wants goods of either kind.
    static bool wants_goods(const LevelTargets* targets);

    // ---- the board's picture, in drawing order (see the top of this file) ----

    // Everything under the pieces. `show_exits`: draw the exit markers (wants_goods).
    static std::vector<DecorPiece> of_create_map(const LevelModel& m, const DecorGeometry& geo, bool show_exits);

    // The steps of one cell, each appending its pieces to `out`.
    // Playable cell: the checkered tile, and the exit marker when shown and the cell is an exit.
    static void of_create_map_cell(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                   bool show_exits, std::vector<DecorPiece>& out);
    // Playable cell: a convex corner in each quarter whose two side neighbours and the
    // diagonal between them are all not playable.
    static void of_create_map_outer(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                    std::vector<DecorPiece>& out);
    // Playable cell: the half of a side in a quarter, where the neighbour across that side and
    // the quarter's diagonal neighbour are not playable and the quarter's other side neighbour
    // is (the border runs straight on).
    static void of_create_map_bar(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                  std::vector<DecorPiece>& out);
    // Playable cell: the walls on its right and top sides towards a playable neighbour (the
    // left and bottom ones are the neighbours' right and top).
    static void of_create_map_fence(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                    std::vector<DecorPiece>& out);
    // Playable cell: the doors of its feed links, front half on the effect layer and back
    // half on the obstacle layer: above an entry, below an exit (turned round).
    static void of_create_map_from(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                   std::vector<DecorPiece>& out);
    // Cell that is not playable: a concave corner in each quarter whose two side neighbours
    // are both playable.
    static void of_create_map_inner(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                    std::vector<DecorPiece>& out);
    // One tile per cell of every road path of at least two cells, the path taken as closed.
    static void of_create_map_roads(const LevelModel& m, const DecorGeometry& geo, std::vector<DecorPiece>& out);
    // The road tile of `point` between its previous and next cells of the path. A neighbour
    // that is not next to the point (a jump in the path) is replaced by the mirror image of
    // the other one through the point, so the ends of an open stretch look straight.
    static DecorPiece of_create_map_road_cell_new(CellPos previous, CellPos point, CellPos next,
                                                  const DecorGeometry& geo);

    // ---- footcloth ----

    // Cells whose footcloth value is 1, rows from 0 upward, columns left to right.
    static std::vector<CellPos> footcloth_cells(const LevelModel& m);
    // The footcloth node of a cell: its layout at the cell's centre on the footcloth layer.
    static DecorPiece footcloth_piece(CellPos cell, const DecorGeometry& geo);

    // ---- the geometry dump ----

    // "map_cell_width = w\nmap_cell_height = h\nscale_map_x = sx\nscale_map_y = sy\n", then per
    // row from 0 upward the centre "x\ty\t" of every cell and "\n"; numbers as TF::tostring
    // writes floats.
    static std::string geometry_dump(int rows, int cols, const DecorGeometry& geo);
};
