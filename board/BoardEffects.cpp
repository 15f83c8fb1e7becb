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
