// BoardEffects: a special going off, the wheel lines of line + bomb, and the push wave.
#include <cstdlib>
#include <string>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"

namespace {

// Push-wave kinds that are not tool kinds.
constexpr int kWavePlainPiece = 0;
// These share one switch with the tool kinds in wave_radius, so each must differ from every tool
// kind listed there.
constexpr int kWaveFullScreen = 24;
constexpr int kWaveHammer = 25;
constexpr int kWaveBombBooster = 26;

// The horizontal and vertical beam directions of of_play_movie_line.
constexpr int kHorizontal = 1;
// of_play_movie_line compares the direction with 2 and treats any other value as horizontal, so
// this value must match that test.
constexpr int kVertical = 2;

// The wheel lines of the second pass of line + bomb wait for the first pass's blast.
constexpr double kSecondPassDelay = 0.6;

}  // namespace

// ---------------------------------------------------------------- a special goes off

void BoardEffects::of_play_tool_needing(ToolNeeding& need) {
    const int row = need.pos.row;
    const int col = need.pos.col;
    const int style = need.colour;
    // Each case leaves with break, not return, so the push wave at the end is reached for every
    // kind. A kind without a case, such as whole_board, still gets its wave there.
    switch (need.kind) {
        case tool_kind::row:
            play_sound("sound_tool_line.mp3");
            of_play_movie_line(row, col, kHorizontal, style);
            break;
        case tool_kind::column:
            play_sound("sound_tool_line.mp3");
            of_play_movie_line(row, col, kVertical, style);
            break;
        case tool_kind::bomb_3x3:
            play_sound("sound_tool_bomb.mp3");
            of_play_movie_bomb(row, col, 0);
            break;
        case tool_kind::bomb_small:
            play_sound("sound_tool_fish.mp3");
            of_play_movie_bomb_little(row, col, 0);
            break;
        case tool_kind::bomb_5x5:
            of_play_movie_bomb_big(row, col, 0);
            play_sound("sound_tool_bomb.mp3");
            break;
        case tool_kind::cross:
            // A cross is two line movies from the same cell, with the line sound played once for
            // both.
            of_play_movie_line(row, col, kHorizontal, style);
            of_play_movie_line(row, col, kVertical, style);
            play_sound("sound_tool_line.mp3");
            break;
        case tool_kind::same_colour:
        case tool_kind::same_to_lines:
        case tool_kind::same_to_bombs:
        case tool_kind::same_to_fish: {
            replay_same_marker(need);
            // The beams leave at slightly different moments; a later one asks its aim for a
            // shorter wobble, so every aim settles when the next clear step comes.
            const CellPos from = need.pos;
            // The delayed steps below work on copies, because need is a reference that may no
            // longer be valid when they run.
            const ToolKind kind = need.kind;
            const float wait = board ? board->group3_delay : 1.7f;
            for (const CellPos aim : need.aims) {
                const float d = static_cast<float>(draw() * 0.2);
                // The delay and the shortened wobble add up to the same moment for each aim: with
                // wait = 1.7, a beam leaving at d = 0.15 gets 1.55.
                run_later(d, [this, from, aim, kind, wait, d] { of_play_same_arrow(from, aim, false, kind, wait - d); });
            }
            play_sound("sound_tool_same.mp3");
            break;
        }
        case tool_kind::fish:
        case tool_kind::fish_bomb:
        case tool_kind::fish_line:
        case tool_kind::fish_member:
            of_play_fish_flights(need);
            play_sound("sound_pop_star.mp3");
            break;
        case tool_kind::three_rows:
        case tool_kind::three_cols:
            // Only pass 2 is put off; any other pass draws its lines at once. The copy keeps the
            // data alive until the delayed step runs.
            if (need.pass == 2) {
                ToolNeeding copy = need;
                run_later(kSecondPassDelay, [this, copy] { of_play_wheel_lines(copy); });
            } else {
                of_play_wheel_lines(need);
            }
            break;
        default:
            break;
    }
    // Kinds that wave_radius does not list, such as the fish and same-colour ones, get radius 0
    // and push nothing.
    of_play_physical_wave(row, col, need.kind);
}

void BoardEffects::replay_same_marker(const ToolNeeding& need) {
    if (!board || !board->effect_layer) return;
    // The marker is found by its cell alone: row 3, column 5 gives the prefix followed by "3_5".
    // The name must be built the same way where the marker is made.
    const std::string name = std::string(kSameMarkerPrefix) + std::to_string(need.pos.row) + "_" +
                             std::to_string(need.pos.col);
    eng::Node* marker = TUI::of_find_by_name(board->effect_layer, name);
    if (!marker) return;
    // Whatever the marker was still running must not play on over its ending.
    marker->stop_all_actions();
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(std::string(kMovieFolder) + kMovieSameExp);
    if (!timeline) return;
    marker->run_action(timeline);
    // Played once without looping, so the last frame marks the end of the movie and the callback
    // can remove the marker there.
    timeline->play(0, timeline->length(), false);
    timeline->set_last_frame_callback([marker] { marker->remove_from_parent(true); });
}

void BoardEffects::of_play_wheel_lines(ToolNeeding need) {
    const int row = need.pos.row;
    const int col = need.pos.col;
    if (need.kind == tool_kind::three_rows) {
        // The special's own line and its two neighbours: row 4 draws rows 3, 4 and 5.
        for (int r = row - 1; r <= row + 1; ++r) of_play_movie_line(r, col, kHorizontal, need.colour);
    } else if (need.kind == tool_kind::three_cols) {
        for (int c = col - 1; c <= col + 1; ++c) of_play_movie_line(row, c, kVertical, need.colour);
    } else {
        // Leaving here keeps the sound below for the two kinds that draw lines.
        return;
    }
    play_sound("sound_tool_bomb_line.mp3");
}

// ---------------------------------------------------------------- push wave

int BoardEffects::wave_radius(int kind) {
    // Gives the reach in cells from the centre, so radius 2 spans a square of 5 x 5. The result 0
    // means no wave.
    switch (kind) {
        case kWavePlainPiece: return 1;
        case tool_kind::row:
        case tool_kind::column:
        case tool_kind::cross: return 2;
        case tool_kind::bomb_3x3: return 4;
        case tool_kind::bomb_small: return 2;
        case tool_kind::bomb_5x5: return 5;
        case tool_kind::three_rows:
        case tool_kind::three_cols: return 3;
        case tool_kind::whole_board:
        // Radius 9 covers every cell of a board up to 9 x 9 wherever the centre lies, since no
        // cell is then more than 8 away.
        case kWaveFullScreen: return 9;
        case kWaveHammer: return 2;
        case kWaveBombBooster: return 3;
        default: return 0;
    }
}

void BoardEffects::of_play_physical_wave(int row, int col, int kind) {
    const int radius = wave_radius(kind);
    if (radius <= 0 || !board) return;
    // Comes before the loop, so the panel shakes even if no piece is in reach.
    if (kind == tool_kind::whole_board || kind == kWaveFullScreen) board->play_panel_shake(0);
    // Radius 1 reaches the centre and its four direct neighbours; radius 2 reaches 25 - 4 = 21
    // cells.
    for (int r = row - radius; r <= row + radius; ++r) {
        for (int c = col - radius; c <= col + radius; ++c) {
            // The square's corners are left out: the wave is rounder than its square.
            if (std::abs(r - row) == radius && std::abs(c - col) == radius) continue;
            // The square may hang over the edge when the centre is near it; those cells are
            // skipped.
            if (!on_board(r, c)) continue;
            // Each piece is told its own cell, the centre and the radius, so it can work out its
            // push from its distance. The piece on the centre cell is called too, with both cells
            // equal.
            if (SymbolSprite* sprite = board->symbol_at(r, c)) sprite->of_play_phisical(r, c, row, col, radius);
        }
    }
}
