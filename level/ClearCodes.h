#pragma once
// The codes of one clear step, shared by the cells, the level model, the rules and the board
// view. They stay plain 32-bit integers (they travel in lists, level-independent tables and
// arithmetic); the named constants below are the only spelling the code should use.
#include <cstdint>

// ClearAction: the kind of move the classifier returns and the clear step executes.
using ClearAction = std::int32_t;
namespace clear_action {
inline constexpr ClearAction invalid = 0;          // no move
inline constexpr ClearAction swap = 1;             // valid plain swap, or a tap on a special
inline constexpr ClearAction line_line = 2;        // line special + line special
inline constexpr ClearAction bomb_bomb = 3;        // bomb + bomb
inline constexpr ClearAction line_bomb = 4;        // line special + bomb
inline constexpr ClearAction same_symbol = 5;      // colour bomb + plain colour symbol
inline constexpr ClearAction same_line = 6;        // colour bomb + line special
inline constexpr ClearAction same_bomb = 7;        // colour bomb + bomb
inline constexpr ClearAction same_same = 8;        // colour bomb + colour bomb
inline constexpr ClearAction fish_same = 9;        // fish + colour bomb
inline constexpr ClearAction fish_line = 10;       // fish + line special
inline constexpr ClearAction fish_bomb = 11;       // fish + bomb
inline constexpr ClearAction fish_fish = 12;       // fish + fish
inline constexpr ClearAction wheel_symbol = 13;    // wheel + colour symbol
inline constexpr ClearAction wheel_line = 14;      // wheel + line special
inline constexpr ClearAction wheel_bomb = 15;      // wheel + bomb
inline constexpr ClearAction wheel_same = 16;      // wheel + colour bomb
inline constexpr ClearAction wheel_fish = 17;      // wheel + fish
inline constexpr ClearAction wheel_wheel = 18;     // wheel + wheel
inline constexpr ClearAction full_screen = 19;     // board view's own full-screen blast only
}  // namespace clear_action

// ClearCode: one entry of a cell's hit list, what struck the cell in this step.
using ClearCode = std::int32_t;
namespace clear_code {
inline constexpr ClearCode none = 0;
inline constexpr ClearCode plain = 1;          // match, tapped special, partner, pending fire, neighbour damage, hammer, charge stone
inline constexpr ClearCode cake_b = 2;         // hit on a cake bomb B block, or a booster asking for a stone hit
inline constexpr ClearCode line = 3;           // line beam of a row or column special
inline constexpr ClearCode bomb = 4;           // bomb blast
inline constexpr ClearCode same = 5;           // aim of a colour bomb
inline constexpr ClearCode fish = 6;           // fish strike
inline constexpr ClearCode fish_centre = 7;    // centre cell of fish + fish
inline constexpr ClearCode cake_a_remove = 8;  // removes a marked cake bomb A block
inline constexpr ClearCode same_same = 9;      // colour bomb + colour bomb (both cells)
inline constexpr ClearCode cake_b_remove = 10; // removes a marked cake bomb B block
inline constexpr ClearCode mushroom_remove = 11; // removes the mushroom group
inline constexpr ClearCode wind_sweep = 12;    // swept by moving wind (item taken with lock and oil)
}  // namespace clear_code

// ToolKind: the kind of a queued special activation.
using ToolKind = std::int32_t;
namespace tool_kind {
inline constexpr ToolKind none = 0;
inline constexpr ToolKind row = 1;             // the whole row of the position
inline constexpr ToolKind column = 2;          // the whole column
inline constexpr ToolKind cross = 3;           // line + line; queued for the effect only
inline constexpr ToolKind bomb_3x3 = 4;
inline constexpr ToolKind bomb_small = 5;      // the four orthogonal neighbours
inline constexpr ToolKind bomb_5x5 = 6;
inline constexpr ToolKind three_rows = 7;      // line + bomb, horizontal swap
inline constexpr ToolKind three_cols = 8;      // line + bomb, vertical swap
inline constexpr ToolKind same_colour = 9;     // colour bomb: every symbol of one colour
inline constexpr ToolKind same_to_lines = 10;  // colour bomb turns one colour into line specials
inline constexpr ToolKind same_to_bombs = 11;
inline constexpr ToolKind whole_board = 12;    // colour bomb + colour bomb
inline constexpr ToolKind fish = 13;
inline constexpr ToolKind fish_bomb = 14;      // fish carrying a bomb
inline constexpr ToolKind fish_line = 15;      // fish carrying a line
inline constexpr ToolKind fish_member = 16;    // fish family member accepted by the strike
inline constexpr ToolKind same_to_fish = 17;
inline constexpr ToolKind wheel_first = 18;    // 18..23: wheel runs, queued and run by the board view
inline constexpr ToolKind wheel_last = 23;
}  // namespace tool_kind
