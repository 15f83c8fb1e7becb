#pragma once
// BoardEffects: what the player sees and hears on the board beyond the pieces' own motions
// (movies of specials being made and going off, push waves, flights, debris), and a few
// reusable actions. It decides nothing: the board calls it at the moments it chooses. It
// keeps no nodes: every node it makes removes itself when done, and its delayed steps run as
// actions on the board's root.
//
// The board makes one when it is built, after its nodes exist, and deletes it with itself.
#include <cstdint>

#include "level/Cell.h"
#include "level/ClearStep.h"
#include "platform/engine/Types.h"

namespace eng {
class Node;
class Sequence;
class Sprite;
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

    // ---- what the touch, the clear step and its apply ask for ----
    // Placeholders until the effects are built: each shows nothing and plays nothing; the
    // two that hand back a node return null, which their callers take as "nothing shown".
    // The board calls them at the moments it chooses, so filling them in changes no caller.

    // The highlight of a touched piece (a white silhouette of it on the effect layer), or
    // null when the cell is off the board, cannot move or has no piece. The board keeps the
    // node and removes it.
    eng::Node* of_create_select_marker(int row, int col);
    // A rejected swap: both pieces move to each other and back, with the no-swap sound.
    void of_play_swap_back(CellPos a, CellPos b);
    // A special was created on the cell: the piece pops and the creation movie plays.
    void of_play_movie_tool_create(int row, int col);
    // A beam, blast, colour aim or fish reached the cell: a light on its tile.
    void of_play_cell_light(int row, int col);
    // The debris, bursts and sounds of one changed cell, from its copies before and after
    // the step and its clearing record (played after the record's delay).
    void of_play_effect_clearing(CellPos cell, const Cell& before, const Cell& after, const CellClearing& record);
    // The score of a clear pass over one of its cells (shows nothing in this game).
    void of_play_score_popup(CellPos cell, std::int64_t score, int kind);
    // `count` coins of picture kind 1 or 2 jump out of the cell, with the coin sound.
    void of_play_coin_burst(int kind, int row, int col, int count);
    // The fish of a fish activation, waiting stacked on the special's cell; stored in the
    // activation's fish sprites (an earlier set is removed first).
    void of_create_fish_active(ToolNeeding& need);
    // The spinning wheel sprite of a wheel run, or null; the wheel run keeps and removes it.
    eng::Sprite* of_create_wheel(CellPos cell);
    // The effect of a special going off (beams, blasts, colour-bomb arrows, fish flights)
    // and its push wave.
    void of_play_tool_needing(ToolNeeding& need);

    eng::Node* root = nullptr;    // the board's root
    PanelGame* board = nullptr;   // the board
};
