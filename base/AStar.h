#pragma once
// AStar: an A* path search over a rectangular grid of cells, some of them blocked, in four
// layouts: square with four neighbours (0), square with eight neighbours (1), and hexagonal
// with the even rows (2) or the odd rows (3) shifted by half a cell. A shared helper; no
// screen of the game uses it.
//
// Cells are placed in "path units" (a cell is 100 wide, hexagonal rows 86.6 apart) so that
// every step costs its Euclidean length: 100 orthogonally and in every hexagonal direction,
// about 141.4 diagonally on the square grid.
#include <cstdint>
#include <memory>
#include <vector>

// One grid cell of an AStar search; owned by the AStar that created it.
class AStarNode {
public:
    static constexpr float kInfinite = 99999;
    enum State : std::int64_t { kNew = 0, kOpen = 1, kClosed = 2 };

    AStarNode(std::int64_t row, std::int64_t col, bool blocked);

    // blocked = v != 0.
    void of_set_value(int v) { blocked = v != 0; }
    // f, g, h back to infinite, no parent, state new.
    void of_reset();
    // parent = p; g = p.g + distance(p, this) (infinite without p); f = g + h.
    void of_set_parent(AStarNode* p);
    // p.g + distance(p, this); infinite without p.
    float of_cal_g(const AStarNode* p) const;
    // Euclidean distance of the two cell centres.
    float distance_to(const AStarNode& other) const;

    std::int64_t row;
    std::int64_t col;
    float f = kInfinite;
    float g = kInfinite;
    float h = kInfinite;
    bool blocked;
    float x = 0;
    float y = 0;
    std::vector<AStarNode*> neighbours;  // in-bounds neighbours in layout order, blocked included
    std::int64_t state = kNew;
    AStarNode* parent = nullptr;
};

class AStar {
public:
    enum Type { kSquare4 = 0, kSquare8 = 1, kHexEvenShifted = 2, kHexOddShifted = 3 };

    static constexpr float kCell = 100;
    static constexpr float kRowStep = 86.6f;

    // `grid` is indexed [row][col]; a cell is blocked when its value is not 0 (a cell missing
    // from a short or ragged grid counts as blocked). Negative sizes count as 0, and a grid
    // beyond TF::kMaxMatrixCells cells is refused (an empty grid). An unknown type searches
    // as type 0.
    AStar(int rows, int cols, const std::vector<std::vector<int>>& grid, int type);
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // The path from the goal back to the start (goal first, start last); empty when a cell
    // is off the grid or the goal cannot be reached; just the start when both are the same
    // cell (even a blocked one). A blocked start may still lead out.
    std::vector<AStarNode*> of_find(int r0, int c0, int r1, int c1);

    bool is_valid(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    AStarNode* get(int r, int c) const;
    void block(int r, int c);
    void free(int r, int c);

    // The steps of the search, usable alone.
    void of_set_around(AStarNode* node);
    void of_set_position(AStarNode* node);
    // Resets every node with its heuristic to `goal`; returns the open list [start].
    std::vector<AStarNode*> of_find_reset_data(AStarNode* start, AStarNode* goal);
    // The open node with the smallest f; on ties the one that entered the list first.
    // Null for an empty list.
    AStarNode* of_get_min_f(const std::vector<AStarNode*>& open) const;
    // Estimated cost from node to goal for this layout.
    float of_cal_h(const AStarNode* node, const AStarNode* goal) const;

    int type = 0;
    int rows = 0;
    int cols = 0;
    float cell = kCell;
    float row_step = kRowStep;
    std::vector<std::vector<AStarNode*>> nodes;  // [row][col]

private:
    std::vector<std::unique_ptr<AStarNode>> owned_;
};
