#pragma once
// BoardEffectsFixture: what the tests of the board's effects, clearing effects and flights
// share: a 9 x 9 level with a symbol on every cell, a board built for it with its effects
// player at hand, the sounds played (without their folder) and the count of nodes below a
// node, to see that every effect leaves the board with the nodes it had.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Node.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace boardtest {

// A 9 x 9 board with a symbol of colour 0..4 on every cell.
inline std::string full_board_text() {
    std::string symbols;
    for (int line = 0; line < 9; ++line) {
        if (line) symbols += "\n";
        for (int c = 0; c < 9; ++c) symbols += (c ? "," : "") + std::to_string((line + c) % 5);
    }
    return level_text(full(9, 9), "", symbols);
}

inline std::size_t nodes_under(const eng::Node* node) {
    std::size_t n = 0;
    for (const eng::Node* child : node->children()) n += 1 + nodes_under(child);
    return n;
}

// The sounds played, without their folder.
inline std::vector<std::string> sounds() {
    std::vector<std::string> out;
    const std::string folder = BoardEffects::kSoundFolder;
    for (const std::string& path : eng::audio().effect_paths())
        out.push_back(path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path);
    return out;
}

class BoardEffectsFixture : public testsupport::BoardFixture {
protected:
    // A new board `width` wide over the level in use, its effects player and sprite scale
    // taken, and silence.
    void build_effects_board(float width) {
        build_board(width);
        fx = board->effects.get();
        s = board->sprite_scale.x;
        g->sound_times.clear();
        eng::audio().reset();
    }
    eng::Vec2 at(int row, int col) const { return board->cell_center(row, col); }
    SymbolSprite* piece(int row, int col) const { return board->symbol_at(row, col); }

    BoardEffects* fx = nullptr;
    float s = 0;
};

}  // namespace boardtest
