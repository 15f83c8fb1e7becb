// BoardDecor: the shape-to-pieces rules of the board's decoration.
#include "board/BoardDecor.h"

#include <cstdlib>

#include "base/TF.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/LevelTargets.h"

namespace {

// A quarter of a cell: the directions of its two sides and the anchor that puts a piece of
// a quarter's size into it when placed at the cell's centre.
struct Quarter {
    int dv;  // +1 upper, -1 lower
    int dh;  // -1 left, +1 right
    eng::Vec2 anchor;
};
// These numbers index kQuarters and also end the corner picture names, so constants, table order
// and pictures have to change together.
constexpr int kUpperLeft = 0;
constexpr int kUpperRight = 1;
constexpr int kLowerRight = 2;
constexpr int kLowerLeft = 3;
// The anchor is the point of the piece that lands on the cell's centre: {1, 0}, its lower-right
// corner, makes the piece reach up and to the left.
constexpr Quarter kQuarters[4] = {
    {+1, -1, {1, 0}},  // upper-left
    {+1, +1, {0, 0}},  // upper-right
    {-1, +1, {0, 1}},  // lower-right
    {-1, -1, {1, 1}},  // lower-left
};
// The corners go round the cell this way.
constexpr int kCornerOrder[4] = {kUpperLeft, kLowerLeft, kLowerRight, kUpperRight};

// One half of a side: the direction across the side and the quarter it borders.
struct Half {
    int dr;
    int dc;
    int quarter;
    const char* frame;
};
// Each quarter appears twice, once for each of its sides, so of_create_map_bar can judge the two
// separately. Rows count upward, so dr -1 is the side below.
const Half kHalves[8] = {
    {0, -1, kUpperLeft, BoardDecor::kEdgeLeft},   {0, -1, kLowerLeft, BoardDecor::kEdgeLeft},
    {-1, 0, kLowerLeft, BoardDecor::kEdgeBelow},  {-1, 0, kLowerRight, BoardDecor::kEdgeBelow},
    {0, +1, kUpperRight, BoardDecor::kEdgeRight}, {0, +1, kLowerRight, BoardDecor::kEdgeRight},
    {+1, 0, kUpperRight, BoardDecor::kEdgeTop},   {+1, 0, kUpperLeft, BoardDecor::kEdgeTop},
};

// Where the feed-link doors sit, in half cells above an entry and below an exit.
constexpr float kDoorEntryOffset = 0.9f;
// With a cell height of 80 the exit door sits 0.86 * 40 = 34.4 below the centre and the entry door
// 36 above it, both just inside the border at 40.
constexpr float kDoorExitOffset = 0.86f;
// The exit marker stands below the cell's centre by the cell height over this.
constexpr float kExitDrop = 1.8f;

// Rotation, pulse and kind keep their defaults here; callers that need another value set it on the
// returned piece.
DecorPiece frame_piece(const std::string& frame, eng::Vec2 position, eng::Vec2 anchor, DecorLayer layer, int z,
                       const DecorGeometry& geo) {
    DecorPiece p;
    p.picture = frame;
    p.position = position;
    p.anchor = anchor;
    p.layer = layer;
    p.z = z;
    p.scale = geo.scale();
    return p;
}

// A diagonal neighbour sums to 2 and the same cell to 0, so neither counts as adjacent.
bool adjacent(CellPos a, CellPos b) { return std::abs(a.row - b.row) + std::abs(a.col - b.col) == 1; }

// The cell opposite `of` on the far side of `through`: (2,4) mirrored through (2,3) is (2,2).
CellPos mirror(CellPos of, CellPos through) { return {2 * through.row - of.row, 2 * through.col - of.col}; }

}  // namespace

std::string BoardDecor::outer_corner(int quarter) { return "map_bar_outer_" + std::to_string(quarter) + ".png"; }

std::string BoardDecor::inner_corner(int quarter) { return "map_bar_inner_" + std::to_string(quarter) + ".png"; }

// Covers the pictures given to frame_piece: 11 fixed names and 8 corners. Doors and footcloth are
// layouts and stand in layouts() instead, so a new picture belongs in one of the two lists.
std::vector<std::string> BoardDecor::frames() {
    std::vector<std::string> out = {kTileLight, kTileDark,  kExit,     kEdgeLeft,     kEdgeBelow,  kEdgeRight,
                                    kEdgeTop,   kWallRight, kWallTop, kRoadStraight, kRoadCorner};
    for (int q = 0; q < 4; ++q) {
        out.push_back(outer_corner(q));
        out.push_back(inner_corner(q));
    }
    return out;
}

std::vector<std::string> BoardDecor::layouts() { return {kDoorFront, kDoorBehind, kFootclothLayout}; }

// The border rules ask about neighbours at -1 and at rows or cols, so cell_at has to accept such
// positions. A null answer counts as not playable, which is what closes the border round the grid.
bool BoardDecor::is_playable(const LevelModel& m, int row, int col) {
    const Cell* cell = m.cell_at(row, col);
    return cell && cell->is_board();
}

// Either count above 0 is enough; without targets the answer is no.
bool BoardDecor::wants_goods(const LevelTargets* targets) {
    return targets && (targets->need_s12 > 0 || targets->need_s13 > 0);
}

// ---------------------------------------------------------------- the board's picture

std::vector<DecorPiece> BoardDecor::of_create_map(const LevelModel& m, const DecorGeometry& geo, bool show_exits) {
    // Scanning inside the grid is enough for the inner corners too: a cell outside touches the
    // grid on one side at most, and an inner corner needs two playable sides.
    std::vector<DecorPiece> out;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            if (is_playable(m, r, c)) {
                of_create_map_cell(m, r, c, geo, show_exits, out);
                of_create_map_outer(m, r, c, geo, out);
                of_create_map_bar(m, r, c, geo, out);
                of_create_map_fence(m, r, c, geo, out);
                of_create_map_from(m, r, c, geo, out);
            } else {
                of_create_map_inner(m, r, c, geo, out);
            }
        }
    }
    of_create_map_roads(m, geo, out);
    return out;
}

void BoardDecor::of_create_map_cell(const LevelModel& m, int row, int col, const DecorGeometry& geo, bool show_exits,
                                    std::vector<DecorPiece>& out) {
    const eng::Vec2 centre = geo.center(row, col);
    // Checkered: the darker tile where row and column are both even or both odd.
    const char* tile = (row % 2 == col % 2) ? kTileDark : kTileLight;
    out.push_back(frame_piece(tile, centre, {0.5f, 0.5f}, DecorLayer::tile, 1, geo));

    const Cell* cell = m.cell_at(row, col);
    if (!show_exits || !cell || !cell->exit) return;
    // With a cell height of 72 the marker is centred 72 / 1.8 = 40 below the cell's centre, 4 past
    // the border at 36. Its z of 2 puts it over the tiles at 1.
    DecorPiece exit = frame_piece(kExit, {centre.x, centre.y - geo.cell_height / kExitDrop}, {0.5f, 0.5f},
                                  DecorLayer::tile, 2, geo);
    exit.pulse = true;
    out.push_back(exit);
}

// A quarter gets an outer corner only when both cells beside it and the diagonal one are not
// playable, so a lone cell gets all four.
void BoardDecor::of_create_map_outer(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                     std::vector<DecorPiece>& out) {
    for (int q : kCornerOrder) {
        const Quarter& k = kQuarters[q];
        if (is_playable(m, row, col + k.dh) || is_playable(m, row + k.dv, col) ||
            is_playable(m, row + k.dv, col + k.dh))
            continue;
        out.push_back(frame_piece(outer_corner(q), geo.center(row, col), k.anchor, DecorLayer::tile, 1, geo));
    }
}

// A half edge needs its own side and the diagonal to be not playable, and the cell past the
// quarter's other side to be playable, so that the border runs straight on into that neighbour. If
// the diagonal is playable, the corner lies in the empty cell and of_create_map_inner draws it.
// The outer corner and the two halves of a quarter exclude each other, so no quarter gets two
// border pieces.
void BoardDecor::of_create_map_bar(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                   std::vector<DecorPiece>& out) {
    for (const Half& h : kHalves) {
        const Quarter& k = kQuarters[h.quarter];
        // The quarter's other side: vertical when the half lies on a left or right side.
        const int other_dr = h.dc != 0 ? k.dv : 0;
        // For the left half in the upper-left quarter the other cell is the one above, {+1, 0};
        // for the top half in the same quarter it is the one to the left, {0, -1}.
        const int other_dc = h.dc != 0 ? 0 : k.dh;
        if (is_playable(m, row + h.dr, col + h.dc) || is_playable(m, row + k.dv, col + k.dh) ||
            !is_playable(m, row + other_dr, col + other_dc))
            continue;
        out.push_back(frame_piece(h.frame, geo.center(row, col), k.anchor, DecorLayer::tile, 1, geo));
    }
}

// A wall is stored with the cell to its left or below it and centred on the shared border. Next to
// a cell that is not playable it is left out, because the border pieces already close that side.
void BoardDecor::of_create_map_fence(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                     std::vector<DecorPiece>& out) {
    const Cell* cell = m.cell_at(row, col);
    if (!cell) return;
    const eng::Vec2 centre = geo.center(row, col);
    if (cell->bar_right && is_playable(m, row, col + 1))
        out.push_back(frame_piece(kWallRight, {centre.x + geo.cell_width / 2, centre.y}, {0.5f, 0.5f},
                                  DecorLayer::symbol, 2, geo));
    if (cell->bar_top && is_playable(m, row + 1, col))
        out.push_back(frame_piece(kWallTop, {centre.x, centre.y + geo.cell_height / 2}, {0.5f, 0.5f},
                                  DecorLayer::symbol, 2, geo));
}

void BoardDecor::of_create_map_from(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                    std::vector<DecorPiece>& out) {
    const Cell* cell = m.cell_at(row, col);
    if (!cell) return;
    const eng::Vec2 centre = geo.center(row, col);
    auto door = [&](const char* layout, DecorLayer layer, float dy, float rotation) {
        DecorPiece p;
        p.picture = layout;
        p.position = {centre.x, centre.y + dy};
        p.rotation = rotation;
        p.layer = layer;
        p.z = -1;
        // The x scale serves both axes, so a door keeps its proportions even where cells are
        // stretched unevenly.
        p.scale = {geo.scale().x, geo.scale().x};
        p.kind = DecorKind::looping_layout;
        out.push_back(p);
    };
    // Entry and exit are tested separately, so a cell that is both gets four door pieces.
    if (cell->portal_in) {
        const float dy = kDoorEntryOffset * geo.cell_height / 2;
        door(kDoorFront, DecorLayer::effect, dy, 0);
        door(kDoorBehind, DecorLayer::obstacle, dy, 0);
    }
    // The exit reuses the entry's two layouts, turned upside down and moved below the centre.
    if (cell->portal_out) {
        const float dy = -kDoorExitOffset * geo.cell_height / 2;
        door(kDoorFront, DecorLayer::effect, dy, 180);
        door(kDoorBehind, DecorLayer::obstacle, dy, 180);
    }
}

// Called for cells that are not playable. A quarter with playable cells on both its sides gets a
// corner whatever stands on the diagonal, so a one-cell hole gets four.
void BoardDecor::of_create_map_inner(const LevelModel& m, int row, int col, const DecorGeometry& geo,
                                     std::vector<DecorPiece>& out) {
    for (int q : kCornerOrder) {
        const Quarter& k = kQuarters[q];
        if (!is_playable(m, row, col + k.dh) || !is_playable(m, row + k.dv, col)) continue;
        out.push_back(frame_piece(inner_corner(q), geo.center(row, col), k.anchor, DecorLayer::tile, 1, geo));
    }
}

// Each path is read as a ring, with the first cell following the last. For an open path,
// of_create_map_road_cell_new corrects the two ends; a path whose ends lie side by side is drawn
// closed.
void BoardDecor::of_create_map_roads(const LevelModel& m, const DecorGeometry& geo, std::vector<DecorPiece>& out) {
    for (const std::vector<CellPos>& path : m.roads) {
        const std::size_t n = path.size();
        // A single cell would be its own previous and next, which gives no direction.
        if (n < 2) continue;
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n before taking 1 away keeps the unsigned index from wrapping at i = 0, which
            // yields the last cell.
            const CellPos previous = path[(i + n - 1) % n];
            const CellPos next = path[(i + 1) % n];
            out.push_back(of_create_map_road_cell_new(previous, path[i], next, geo));
        }
    }
}

DecorPiece BoardDecor::of_create_map_road_cell_new(CellPos previous, CellPos point, CellPos next,
                                                   const DecorGeometry& geo) {
    // At the end of an open path the missing neighbour is replaced by the one opposite the known
    // neighbour, so the road ends in a straight piece. In the path (2,3), (2,4), (2,5) the first
    // cell is handed (2,5) as previous and uses (2,2) instead.
    if (!adjacent(previous, point)) previous = mirror(next, point);
    if (!adjacent(next, point)) next = mirror(previous, point);

    const char* frame = kRoadStraight;
    float rotation = 0;
    // Straight pieces show the direction of travel: 0 runs left, 90 up, 180 right and -90 down, as
    // rotation is clockwise.
    if (previous.row == point.row && next.row == point.row) {
        rotation = previous.col < point.col ? 180 : 0;
    } else if (previous.col == point.col && next.col == point.col) {
        rotation = previous.row < point.row ? 90 : -90;
    } else {
        // A corner depends only on which two sides it joins, not on the way through: left to up
        // and above to left both give 0. The four cases below must keep agreeing in such pairs.
        frame = kRoadCorner;
        const bool up = next.row > point.row;
        const bool right = next.col > point.col;
        if (previous.row == point.row) {
            if (previous.col < point.col)
                rotation = up ? 0 : -90;  // entering from the left
            else
                rotation = up ? 90 : 180;  // entering from the right
        } else if (previous.row < point.row) {
            rotation = right ? 180 : -90;  // entering from below
        } else {
            rotation = right ? 90 : 0;  // entering from above
        }
    }
    DecorPiece p = frame_piece(frame, geo.center(point.row, point.col), {0.5f, 0.5f}, DecorLayer::road, 2, geo);
    p.rotation = rotation;
    return p;
}

// ---------------------------------------------------------------- footcloth

std::vector<CellPos> BoardDecor::footcloth_cells(const LevelModel& m) {
    // Cells are listed row by row from row 0; a footcloth value other than 1 is passed over.
    std::vector<CellPos> out;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            if (const Cell* cell = m.cell_at(r, c); cell && cell->footcloth == 1) out.push_back({r, c});
    return out;
}

DecorPiece BoardDecor::footcloth_piece(CellPos cell, const DecorGeometry& geo) {
    DecorPiece p;
    p.picture = kFootclothLayout;
    p.position = geo.center(cell.row, cell.col);
    p.layer = DecorLayer::footcloth;
    p.z = 1;
    p.scale = geo.scale();
    // Unlike the doors, which are looping layouts, this piece is a kept one and scales with the
    // cell on both axes.
    p.kind = DecorKind::kept_layout;
    return p;
}

// ---------------------------------------------------------------- the geometry dump

std::string BoardDecor::geometry_dump(int rows, int cols, const DecorGeometry& geo) {
    const eng::Vec2 s = geo.scale();
    std::string out = "map_cell_width = " + TF::tostring(geo.cell_width) +
                      "\nmap_cell_height = " + TF::tostring(geo.cell_height) + "\nscale_map_x = " + TF::tostring(s.x) +
                      "\nscale_map_y = " + TF::tostring(s.y) + "\n";
    // One line per row, starting with row 0, the lowest on the board. A tab follows each number,
    // so a row of 9 cells holds 18 numbers and ends in a tab.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const eng::Vec2 centre = geo.center(r, c);
            out += TF::tostring(centre.x) + "\t" + TF::tostring(centre.y) + "\t";
        }
        out += "\n";
    }
    return out;
}
