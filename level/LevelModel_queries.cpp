// LevelModel: random colours, colour matrix, counts and simple tests.
#include <vector>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"

std::int32_t LevelModel::of_get_rand_symbol(std::int32_t row, std::int32_t col) {
    // The raw kind of the twelve cells around: a locked or covered candy counts with its
    // colour, and kinds that are no colour index exclude nothing.
    auto kind = [this](std::int32_t r, std::int32_t c) -> std::int32_t {
        return is_inside(r, c) ? grid[r][c]->kind : -1;
    };
    const std::int32_t l1 = kind(row, col - 1), l2 = kind(row, col - 2);
    const std::int32_t r1 = kind(row, col + 1), r2 = kind(row, col + 2);
    const std::int32_t u1 = kind(row + 1, col), u2 = kind(row + 2, col);
    const std::int32_t d1 = kind(row - 1, col), d2 = kind(row - 2, col);
    const std::int32_t dl = kind(row - 1, col - 1), dr = kind(row - 1, col + 1);
    const std::int32_t ul = kind(row + 1, col - 1), ur = kind(row + 1, col + 1);

    std::vector<bool> excluded(colours > 0 ? colours : 0, false);
    auto exclude = [&](std::int32_t v) {
        if (v >= 0 && v < colours) excluded[v] = true;
    };
    // Lines of three through the cell.
    if (l1 == r1 || l1 == l2) exclude(l1);
    if (u1 == d1 || u1 == u2) exclude(u1);
    if (r1 == r2) exclude(r1);
    if (d1 == d2) exclude(d1);
    // 2x2 squares holding the cell.
    if (l1 == dl && l1 == d1) exclude(l1);
    if (r1 == dr && r1 == d1) exclude(r1);
    if (l1 == ul && l1 == u1) exclude(l1);
    if (r1 == ur && r1 == u1) exclude(r1);

    if (colours <= 0) return 0;
    const std::int32_t first = eng::rand() % colours;
    std::vector<std::int32_t> candidates;
    for (std::int32_t v = 0; v < colours; ++v)
        if (!excluded[v]) candidates.push_back(v);
    if (candidates.empty()) return first;
    return candidates[eng::rand() % static_cast<int>(candidates.size())];
}
