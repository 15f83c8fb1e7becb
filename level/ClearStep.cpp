#include "level/ClearStep.h"

#include <cmath>

std::vector<CellPos> CellPos::get_around(std::int32_t row, std::int32_t col) {
    return {CellPos{row, col + 1}, CellPos{row, col - 1}, CellPos{row + 1, col}, CellPos{row - 1, col}};
}

void CellClearing::of_add_hit(ClearCode code, std::int32_t colour) {
    colours.resize(hits.size(), -1);
    hits.push_back(code);
    colours.push_back(colour);
}

void CellClearing::of_reset() {
    hits.clear();
    colours.clear();
    source = kNoPos;
    follow_pos = kNoPos;
    footcloth = 0;
    delay = 0;
    follow_kind = 0;
}

void CellClearing::of_set_effect_time_post(CellPos pos, CellPos from, ClearCode code) {
    // Beams and blasts travel fast; everything else spreads at a slower pace.
    const float factor = (code == clear_code::line || code == clear_code::bomb) ? 0.03f : 0.1f;
    const long long dr = static_cast<long long>(pos.row) - from.row;
    const long long dc = static_cast<long long>(pos.col) - from.col;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(dr * dr + dc * dc)));
    float t = factor * d - 0.1f;
    if (t <= 0) t = 0;
    if (t < delay) delay = t;
    // Only records made of travelling hits get a delay: a cell that was also matched or hit
    // directly clears at once.
    bool only_travelling = true;
    for (ClearCode c : hits) {
        if (c != clear_code::line && c != clear_code::bomb && c != clear_code::same &&
            c != clear_code::cake_a_remove) {
            only_travelling = false;
            break;
        }
    }
    if (only_travelling && delay < 0.0001f) delay = t;
}
