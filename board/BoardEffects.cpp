// BoardEffects: construction and the reusable actions.
#include "board/BoardEffects.h"

#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Random.h"

namespace {

// A draw in [0, 1).
double draw() { return (eng::rand() % 10000) / 10000.0; }

}  // namespace

eng::Sequence* BoardEffects::create_shake(float duration, float amplitude, int rounds) {
    if (rounds < 1) rounds = 1;
    const double step = double(duration) / rounds / 4;
    std::vector<eng::FiniteTimeAction*> moves;
    moves.reserve(static_cast<std::size_t>(rounds) * 4);
    for (int i = 0; i < rounds; ++i) {
        const float c = static_cast<float>((draw() + 0.5) * amplitude);
        moves.push_back(eng::move_by(step, {c, -c}));
        moves.push_back(eng::move_by(step, {-c, c}));
        moves.push_back(eng::move_by(step, {-c, -c}));
        moves.push_back(eng::move_by(step, {c, c}));
    }
    return eng::sequence(moves);
}

// ---- placeholders until the effects are built ----

eng::Node* BoardEffects::of_create_select_marker(int row, int col) { return nullptr; }

void BoardEffects::of_play_swap_back(CellPos a, CellPos b) {}

void BoardEffects::of_play_movie_tool_create(int row, int col) {}

void BoardEffects::of_play_cell_light(int row, int col) {}

void BoardEffects::of_play_effect_clearing(CellPos cell, const Cell& before, const Cell& after,
                                           const CellClearing& record) {}

void BoardEffects::of_play_score_popup(CellPos cell, std::int64_t score, int kind) {}

void BoardEffects::of_play_coin_burst(int kind, int row, int col, int count) {}

void BoardEffects::of_create_fish_active(ToolNeeding& need) {}

eng::Sprite* BoardEffects::of_create_wheel(CellPos cell) { return nullptr; }

void BoardEffects::of_play_tool_needing(ToolNeeding& need) {}
