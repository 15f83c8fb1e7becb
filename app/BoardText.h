#pragma once
// BoardText: a level's board, targets and budget as plain text, for the game host's
// transcript (app/LevelPlayer.h). Everything here reads the level model and the targets and
// changes nothing.
//
// A board prints one line per row, the top row first, each line led by its row number, with
// the column numbers above; rows and columns count from 0 at the bottom left, as the moves
// of a moves file name them. Each cell is one token, padded to the widest token of the board:
//
//   what stands there   0..7 a piece of that colour, followed by its special:
//                         r row blaster, c column blaster, b bomb (B once fired), f fish,
//                         tN timer bomb with N moves left, s +5 moves, + +5 seconds, e egg,
//                         l lucky piece; /N a second colour N
//                       S colour bomb, W wheel, G H goods, C chocolate (C2 its second level),
//                       X stone, Y stone of the second sort, K cake, F colour factory,
//                       Q charge stone, V firefly, D hard stone, R mushroom, P cover piece,
//                       O lotus, Z big stone, M move stone, N static stone, A hard move
//                       stone, U bottle, E bug; a number after one of these letters is its
//                       hit points (shown from 2)
//                       . an empty cell, # no square
//   marks after it      j jelly (one per layer), @ lock (one per layer), % oil (one per
//                       layer), ~ moving oil, w wind, ^ footcloth, $ coin, & under a jelly bear
//   coverings           ? a covered cell; the covering's anchor shows ?C:N, N pieces of
//                       colour C still to collect
//   big stones          the anchor of a big stone shows Z:N, N hits still needed
#include <string>

class Cell;
class LevelModel;
class LevelTargets;

namespace board_text {

// The token of one cell (no padding). A null cell prints "#".
std::string cell_token(const Cell* cell);
// The whole board, with the column header and row numbers; every line starts with `indent`.
// An empty model prints "(no board)".
std::string board(const LevelModel& model, const std::string& indent = "");
// The legend of the tokens, a few lines, each starting with `indent`.
std::string legend(const std::string& indent = "");

// A short name of a target by its picture: "score", "jelly", "colour 2", "goods G",
// "stone", "lock", ... (the picture's name for one not known here).
std::string target_name(const std::string& picture);
// Every target of the level as "name done/need", comma separated ("none" without targets).
std::string targets(LevelTargets& targets);

}  // namespace board_text
