// BoardEffects: the reusable actions and the helpers every effect shares.
#include "board/BoardEffects.h"

#include <algorithm>
#include <vector>

#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"

// ---------------------------------------------------------------- reusable actions

eng::Sequence* BoardEffects::create_shake(float duration, float amplitude, int rounds) {
    if (rounds < 1) rounds = 1;
    // The clamp above keeps this division off zero. A duration of 0.4 s in 2 rounds gives eight
    // moves of 0.05 s.
    const double step = double(duration) / rounds / 4;
    std::vector<eng::FiniteTimeAction*> moves;
    moves.reserve(static_cast<std::size_t>(rounds) * 4);
    for (int i = 0; i < rounds; ++i) {
        // One draw serves the whole round: an amplitude of 10 gives a c from 5 to just under 15.
        const float c = static_cast<float>((draw() + 0.5) * amplitude);
        // The four offsets sum to zero on both axes, so changing one alone would leave the node
        // displaced after each round.
        moves.push_back(eng::move_by(step, {c, -c}));
        moves.push_back(eng::move_by(step, {-c, c}));
        moves.push_back(eng::move_by(step, {-c, -c}));
        moves.push_back(eng::move_by(step, {c, c}));
    }
    return eng::sequence(moves);
}

eng::Sequence* BoardEffects::create_throw(eng::Vec2 position) {
    // The unit follows the board's width in cells, so the throw looks the same on every
    // board; without a level it is taken for one column.
    const int cols = (g && g->level_model) ? g->level_model->cols : 0;
    const float u = 480.0f / static_cast<float>(std::max(cols, 1));
    const float x = (eng::rand() % 2 != 0) ? position.x - 4 * u : position.x + 4 * u;
    // draw() - 6 lies in [-6, -5). On 8 columns u is 60, so the picture lands 300 to 360 lower and
    // 240 to one side.
    const float y = position.y + u * static_cast<float>(draw() - 6);
    return eng::sequence({eng::spawn({eng::jump_to(0.8, {x, y}, 3 * u, 1), eng::rotate_by(0.8, 720)}),
                          eng::remove_self()});
}

// ---------------------------------------------------------------- shared helpers

double BoardEffects::draw() { return (eng::rand() % 10000) / 10000.0; }

void BoardEffects::play_sound(const std::string& name) {
    if (g) g->play_sound(kSoundFolder + name);
}

eng::Node* BoardEffects::play_movie(eng::Node* parent, const std::string& name, eng::Vec2 at, int z, float scale) {
    if (!parent) return nullptr;
    return TUI::of_create_movie_by_csb_once(parent, kMovieFolder + name, at.x, at.y, z, scale);
}

// The x factor stands for both axes.
float BoardEffects::scale() const { return board ? board->sprite_scale.x : 1.0f; }

eng::Vec2 BoardEffects::center(int row, int col) const {
    return board ? board->cell_center(row, col) : eng::Vec2{};
}

// False without a board, so callers that pass this test may use `board` unchecked, as
// of_play_swap_back does.
bool BoardEffects::on_board(int row, int col) const { return board && board->is_inside(row, col); }

void BoardEffects::run_later(double seconds, std::function<void()> fn) {
    if (!root || !board) return;
    // `fn` outlives this call, so it must hold copies, not references to the caller's locals.
    root->run_action(eng::sequence({eng::delay(seconds), eng::call(board->guarded(std::move(fn)))}));
}

void BoardEffects::run_then_remove(eng::Node* node, eng::FiniteTimeAction* actions) {
    if (!node) return;
    // Removal is the sequence's last step, so stopping the node's actions early leaves it in the
    // scene.
    node->run_action(eng::sequence({actions, eng::remove_self()}));
}
