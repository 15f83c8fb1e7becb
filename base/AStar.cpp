/*
 * Searches a grid for a cheapest path by expanding the open cell with the smallest g + h. The
 * constructor builds the nodes once, with positions and neighbour links; each search then resets
 * the costs, states and parents in those same nodes and follows the parent links back from the
 * goal. Because searches share the nodes, a new one overwrites the results of the last, and
 * returned pointers live only as long as the grid object. Blocking a cell changes just its flag,
 * which the next search reads.
 */
#include "base/AStar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/TF.h"

// ---- AStarNode ----

AStarNode::AStarNode(std::int64_t row_, std::int64_t col_, bool blocked_)
    : row(row_), col(col_), blocked(blocked_) {}

void AStarNode::of_reset() {
    f = g = h = kInfinite;
    parent = nullptr;
    state = kNew;
}

float AStarNode::distance_to(const AStarNode& other) const {
    float dx = x - other.x;
    float dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
}

float AStarNode::of_cal_g(const AStarNode* p) const {
    return p ? p->g + distance_to(*p) : kInfinite;
}

// Reads h, so the heuristic must be set before; of_find_reset_data does this for all nodes.
void AStarNode::of_set_parent(AStarNode* p) {
    parent = p;
    g = of_cal_g(p);
    f = g + h;
}

// ---- AStar ----

AStar::AStar(int rows_, int cols_, const std::vector<std::vector<int>>& grid, int type_)
    : type(type_ >= kSquare4 && type_ <= kHexOddShifted ? type_ : kSquare4),
      rows(std::max(rows_, 0)),
      cols(std::max(cols_, 0)) {
    // Multiplied in 64 bits, since the product of two ints can overflow 32.
    if (static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) > TF::kMaxMatrixCells)
        rows = cols = 0;
    nodes.assign(static_cast<std::size_t>(rows),
                 std::vector<AStarNode*>(static_cast<std::size_t>(cols), nullptr));
    owned_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto ur = static_cast<std::size_t>(r);
            auto uc = static_cast<std::size_t>(c);
            bool blocked = ur >= grid.size() || uc >= grid[ur].size() || grid[ur][uc] != 0;
            owned_.push_back(std::make_unique<AStarNode>(r, c, blocked));
            nodes[ur][uc] = owned_.back().get();
        }
    }
    // A second pass, because linking neighbours looks them up in nodes, where later cells would
    // still be null during the first.
    for (auto& n : owned_) {
        of_set_position(n.get());
        of_set_around(n.get());
    }
}

AStar::~AStar() = default;

AStarNode* AStar::get(int r, int c) const {
    return is_valid(r, c) ? nodes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
                          : nullptr;
}

void AStar::block(int r, int c) {
    if (AStarNode* n = get(r, c)) n->blocked = true;
}

void AStar::free(int r, int c) {
    if (AStarNode* n = get(r, c)) n->blocked = false;
}

void AStar::of_set_position(AStarNode* node) {
    if (!node) return;
    const float half = cell / 2;
    const float r = static_cast<float>(node->row);
    const float c = static_cast<float>(node->col);
    const bool even = node->row % 2 == 0;
    switch (type) {
        case kHexEvenShifted:
        case kHexOddShifted: {
            // A shifted row moves half a cell to the right: in type 3, row 1, column 2 lies at x =
            // 250 + 50 = 300, y = 50 + 86.6 = 136.6.
            bool shifted = type == kHexEvenShifted ? even : !even;
            node->x = (c + 0.5f) * cell + (shifted ? half : 0);
            node->y = half + row_step * r;
            break;
        }
        default:
            node->x = (r + 0.5f) * cell;
            node->y = (c + 0.5f) * cell;
            break;
    }
}

void AStar::of_set_around(AStarNode* node) {
    if (!node) return;
    struct Offset { int dr, dc; };
    // These four fit every layout. The order of the list matters: it decides which of two equally
    // good cells enters the open list first.
    std::vector<Offset> offsets = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const bool odd = node->row % 2 != 0;
    switch (type) {
        case kSquare8:
            offsets.insert(offsets.end(), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
            break;
        case kHexEvenShifted:
            // An unshifted row touches columns c - 1 and c of the rows beside it, a shifted one c
            // and c + 1; the same-column pair is already in offsets.
            if (odd) offsets.insert(offsets.end(), {{1, -1}, {-1, -1}});
            else offsets.insert(offsets.end(), {{1, 1}, {-1, 1}});
            break;
        case kHexOddShifted:
            if (odd) offsets.insert(offsets.end(), {{1, 1}, {-1, 1}});
            else offsets.insert(offsets.end(), {{1, -1}, {-1, -1}});
            break;
        default:
            break;
    }
    node->neighbours.clear();
    for (const Offset& o : offsets) {
        if (AStarNode* n = get(static_cast<int>(node->row) + o.dr, static_cast<int>(node->col) + o.dc))
            node->neighbours.push_back(n);
    }
}

float AStar::of_cal_h(const AStarNode* node, const AStarNode* goal) const {
    if (!node || !goal) return AStarNode::kInfinite;
    float dx = std::fabs(node->x - goal->x);
    float dy = std::fabs(node->y - goal->y);
    switch (type) {
        case kSquare4:
            return dx + dy;
        case kSquare8: {
            // Diagonal steps cover the shorter distance, straight ones the rest: dx 300 and dy 100
            // give 200 + 141.4 = 341.4.
            float lo = std::min(dx, dy);
            float hi = std::max(dx, dy);
            return hi - lo + std::sqrt(2 * lo * lo);
        }
        default:
            return std::sqrt(dx * dx + dy * dy);
    }
}

std::vector<AStarNode*> AStar::of_find_reset_data(AStarNode* start, AStarNode* goal) {
    for (auto& n : owned_) {
        n->of_reset();
        n->h = of_cal_h(n.get(), goal);
    }
    if (!start) return {};
    start->f = start->g = start->h = 0;
    start->state = AStarNode::kOpen;
    return {start};
}

AStarNode* AStar::of_get_min_f(const std::vector<AStarNode*>& open) const {
    AStarNode* best = nullptr;
    for (AStarNode* n : open)
        if (!best || n->f < best->f) best = n;  // a later node must be strictly smaller
    return best;
}

std::vector<AStarNode*> AStar::of_find(int r0, int c0, int r1, int c1) {
    AStarNode* start = get(r0, c0);
    AStarNode* goal = get(r1, c1);
    if (!start || !goal) return {};
    // Needed before the search: the start has no parent, so the check at the end would give an
    // empty path.
    if (start == goal) return {start};

    std::vector<AStarNode*> open = of_find_reset_data(start, goal);
    while (!open.empty()) {
        AStarNode* current = of_get_min_f(open);
        open.erase(std::find(open.begin(), open.end(), current));
        current->state = AStarNode::kClosed;
        // Stops when the goal is taken from the list, not when first seen, since a cheaper parent
        // may turn up while it is open.
        if (current == goal) break;
        for (AStarNode* n : current->neighbours) {
            // Blocked cells are not entered, so a blocked goal is never reached; the start is
            // already open and is not tested.
            if (n->state == AStarNode::kClosed || n->blocked) continue;
            if (n->state == AStarNode::kNew) {
                n->of_set_parent(current);
                n->state = AStarNode::kOpen;
                open.push_back(n);
            } else if (n->g > n->of_cal_g(current)) {
                n->of_set_parent(current);  // keeps its place in the open list
            }
        }
    }

    std::vector<AStarNode*> path;
    if (!goal->parent) return path;
    // Each node's parent was closed before it, so the chain ends at the start.
    for (AStarNode* n = goal; n; n = n->parent) path.push_back(n);
    return path;
}
