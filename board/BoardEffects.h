#pragma once
// BoardEffects: what the player sees and hears on the board beyond the pieces' own motions
// (movies of specials being made and going off, push waves, flights, debris), and a few
// reusable actions. It decides nothing: the board calls it at the moments it chooses. It
// keeps no nodes: every node it makes removes itself when done, and its delayed steps run as
// actions on the board's root.
//
// The board makes one when it is built, after its nodes exist, and deletes it with itself.
#include "platform/engine/Types.h"

namespace eng {
class Node;
class Sequence;
}  // namespace eng

class PanelGame;

class BoardEffects {
public:
    // `root` is the board's root node, `board` the board it plays for (neither owned).
    BoardEffects(eng::Node* root, PanelGame* board) : root(root), board(board) {}
    BoardEffects(const BoardEffects&) = delete;
    BoardEffects& operator=(const BoardEffects&) = delete;

    // ---- reusable actions (autoreleased, for the caller to run) ----
    // A shake of `rounds` rounds (at least one) over `duration` seconds: each round draws
    // c = (draw + 0.5) x amplitude, a draw being (rand() % 10000) / 10000, and moves by
    // (+c, -c), (-c, +c), (-c, -c), (+c, +c), each a quarter of the round; the node ends where
    // it started.
    static eng::Sequence* create_shake(float duration, float amplitude, int rounds);

    eng::Node* root = nullptr;    // the board's root
    PanelGame* board = nullptr;   // the board
};
