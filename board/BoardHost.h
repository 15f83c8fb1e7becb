#pragma once
// BoardHost: what the board asks of the level scene that holds it.
//
// The board sits below the level scene and never includes its headers. Where a board step
// makes the scene react (the girl on the top panel cheers, target pictures fly to the top
// panel, a word plays over the board, the lower panel refreshes, the continue dialog opens,
// the level-end flow takes over), it calls one of the operations below. The game layer
// implements them by handing each call to its top panel, lower panel or its own code; the
// tests use a recorder (tests/support/FakeBoardHost.h).
//
// Every operation has an empty default body, so an operation added for a new board step does
// not break an implementer that does not know it yet. The operations only tell; the board
// keeps every decision (which word, which dialog text, when) on its side.
//
// Nodes of the panels that the board animates itself (the lower panel's charge bar and gift
// box, the in-level video button) are found by name under the layer node the board was
// given, not through this interface.
#include <string>
#include <vector>

#include "level/CellPos.h"

class Cell;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // ---- the girl on the top panel ----
    // Reactions to play; the top panel drops those that come too close after another.
    virtual void of_girl_happy() {}        // a booster was applied by a touch
    virtual void of_girl_happy_combo() {}  // a swap of two specials starts
    virtual void of_girl_happy_chain() {}  // a cascade reaches its second fall round
    virtual void of_girl_cheer() {}        // special combinations and activations run
    virtual void of_girl_hint() {}         // the idle hint shows a piece
    virtual void of_girl_win() {}          // the targets are met (once per level)
    virtual void of_girl_fail() {}         // the level is lost
    // Bugs leave the board at these cells: their pieces grow before the level fails.
    virtual void of_play_fail_bug_up(const std::vector<CellPos>& positions) {}
    // A charge gift was dropped on the board.
    virtual void of_gift_notice() {}

    // ---- the top panel's flights and counters ----
    // Target pictures fly from cell (row, col) to their target icons; `cell` is the cell as
    // it was before the clear (null when the flight comes from a move, not a cell). Returns
    // the pictures that flew.
    virtual std::vector<std::string> of_fly_to_targets(const std::vector<std::string>& pictures,
                                                       int row, int col, const Cell* cell) {
        return {};
    }
    // `count` coins fly from cell (row, col) to the level's coin counter.
    virtual void of_play_coin_add(int row, int col, int count) {}
    // Score, moves, time and the progress bar show the hub's current values.
    virtual void of_refresh_counters() {}
    // The target icons show their counts; `picture` names one target to animate ("" none).
    virtual void of_refresh_target(bool animate, const std::string& picture) {}
    // Few moves are left: the moves counter warns.
    virtual void of_warn_moves() {}
    // The last bonus move was used: the moves counter plays its "moves added" ending.
    virtual void of_play_moves_left_added() {}
    // A success bonus special took a move or seconds: the moves and time labels jump once.
    virtual void of_jump_budget_labels() {}
    // The coins won on a first pass are shown on the top panel.
    virtual void of_show_coin_award() {}
    // Seconds the target pictures still in the air need to arrive.
    virtual float of_get_target_fly_delay() { return 0; }

    // ---- words and celebrations over the board ----
    virtual void of_play_word_praise() {}         // a big move ended
    virtual void of_play_word_shuffling() {}      // the board is reshuffled
    virtual void of_play_word_no_more_move() {}   // lost: no moves left
    virtual void of_play_word_out_of_time() {}    // lost: the time ran out
    virtual void of_play_word_no_more_match() {}  // lost: no possible move after reshuffles
    virtual void of_play_word_timer_bomb() {}     // lost: a timer bomb went off
    virtual void of_play_win_complete() {}        // the targets are met
    virtual void of_play_bonus_time() {}          // the success bonus is over

    // ---- the lower panel ----
    virtual void of_refresh_panel_down() {}   // booster buttons and charge bar, after a booster use
    virtual void of_refresh_charge_bar() {}   // the charge value changed

    // ---- the game layer ----
    // The player tapped to skip the success bonus.
    virtual bool skip_bonus() const { return false; }
    // Switches the game layer's touch handling on or off (off while the success bonus runs).
    virtual void of_set_input_on(bool on) {}
    // Opens the continue dialog over the level; the board has written the hub's message
    // (the dialog's title) and counted the opening.
    virtual void of_open_continue_dialog() {}
    // The level is decided and the board has slid away: the level-end flow takes over.
    virtual void of_open_level_end() {}
};
