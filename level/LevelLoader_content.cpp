// LevelLoader: the content sections, from "symbol" to "bigstone", and the jelly bears.
#include <algorithm>
#include <cctype>
#include <limits>

#include "base/TF.h"
#include "level/LevelLoader.h"
#include "platform/engine/Random.h"

namespace {

// Sections below this length are ignored (a grid of fewer characters cannot describe a
// board, and designers blank a section by shortening it).
constexpr std::size_t kGridMinLength = 10;
// Lower bound for the sections that put obstacles on single cells. load_charge applies it to the
// colour text only, not to the tool text.
constexpr std::size_t kObstacleMinLength = 3;

// The number of a one-letter symbol code (either case); false for any other text.
bool symbol_letter(const std::string& code, std::int32_t& number) {
    if (code.size() != 1) return false;
    // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
    // the cast to unsigned char first.
    switch (std::tolower(static_cast<unsigned char>(code[0]))) {
        // These numbers are the ones load_symbol decodes by hundreds: 'c' gives 903, a stone with
        // 3 hit points, and 'q' gives 1105, a moving stone with 5. The letters x, y and z give
        // values up to 99, which become the cell's kind directly.
        case 'a': number = 901; return true;
        case 'b': number = 902; return true;
        case 'c': number = 903; return true;
        case 'd': number = 904; return true;
        case 'e': number = 905; return true;
        case 'f': number = 910; return true;
        case 'g': number = 921; return true;
        case 'm': number = 931; return true;
        case 'h': number = 1001; return true;
        case 'i': number = 1002; return true;
        case 'j': number = 1101; return true;
        case 'k': number = 1102; return true;
        case 'o': number = 1103; return true;
        case 'p': number = 1104; return true;
        case 'q': number = 1105; return true;
        case 'n': number = 1120; return true;
        case 'w': number = 1140; return true;
        case 'x': number = 12; return true;
        case 'y': number = 13; return true;
        case 'z': number = -1; return true;
        default: return false;
    }
}

// Writes these three fields and nothing else. Colour, special and the fields of a particular
// obstacle keep their earlier values, so a caller that needs them reset does it itself.
void set_obstacle(Cell& cell, int sub_kind, int hp) {
    cell.kind = cell_kind::obstacle;
    cell.sub_kind = sub_kind;
    cell.hp = hp;
}

// Size (rows x columns) of a jelly bear code; false when the character is no bear code.
// The characters of "UVWuvw456789" mark a bear origin of no size: such a bear covers no cell
// and is free at the first clear step.
bool bear_size(const std::string& code, int& bear_rows, int& bear_cols) {
    if (code.size() != 1) return false;
    // Zeroed before the switch so that the sizeless characters in the default branch return true
    // with a size of 0 x 0. Case matters here, unlike in symbol_letter: 'a' is a bear of 1 x 2,
    // 'A' is no bear.
    bear_rows = bear_cols = 0;
    switch (code[0]) {
        case 'a': bear_rows = 1; bear_cols = 2; return true;
        case 'b': bear_rows = 2; bear_cols = 4; return true;
        case 'c': bear_rows = 3; bear_cols = 6; return true;
        case 'd': bear_rows = 4; bear_cols = 8; return true;
        case 'h': bear_rows = 2; bear_cols = 1; return true;
        case 'i': bear_rows = 4; bear_cols = 2; return true;
        case 'j': bear_rows = 6; bear_cols = 3; return true;
        case 'k': bear_rows = 8; bear_cols = 4; return true;
        default: return std::string_view("UVWuvw456789").find(code[0]) != std::string_view::npos;
    }
}

// The one-character colour of the factory, charge and stone-colour sections: "z"/"Z" is none,
// any other character reads as a number and counts when it is 0..7.
bool colour_code(const std::string& code, std::int32_t& colour) {
    // The letter has to be caught before the conversion, because to_int returns 0 for text without
    // digits and "z" would then count as colour 0. On a false result the output may still have
    // been overwritten, as with "9", so callers use it only after true.
    if (code == "z" || code == "Z") return false;
    colour = LevelLoader::to_int(code);
    return colour >= 0 && colour <= 7;
}

}  // namespace

Cell* LevelLoader::obstacle_target(std::int32_t row, std::int32_t col) const {
    Cell* cell = at(row, col);
    // Replacing one piece would break the 2x2 block that load_symbol stamped, so cake bomb cells
    // are refused. load_symbol writes the kind of every cell, which means the sections using this
    // helper only last when they run after it.
    if (!cell || !cell->is_board() || cell->is_cake_bomb_a() || cell->is_cake_bomb_b()) return nullptr;
    return cell;
}

void LevelLoader::load_symbol(const std::string& text) {
    const auto codes = TF::read_string_matrix(text, ",", rows, cols, "*");

    // Pass 1: fixed codes. Codes without an item of their own draw a match-free colour.
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const std::string& code = codes[r][c];
            if (code == "*") continue;
            std::int32_t n = 0;
            // A letter code wins over the number reading. "5" is no letter code and becomes 5,
            // while other text without digits becomes 0 and so kind 0.
            if (!symbol_letter(code, n)) n = to_int(code);
            Cell& cell = *at(r, c);
            // A cake bomb anchor needs a row above and a column to its right, because pass 3
            // writes to r + 1 and c + 1. In a 9 x 9 grid an anchor code in row 8 or column 8 fails
            // this test and falls through to a random colour.
            const bool below_top_left_of_last = r < rows - 1 && c < cols - 1;
            bool random = false;
            // Negative numbers take this branch too, so the -1 from "z" is stored as the kind
            // unchanged. A plain obstacle becomes a stone with one hit point, and plain chocolate
            // starts at 1.
            if (n <= 99) {
                cell.kind = n;
                cell.stone_hp = 1;
                if (n == cell_kind::obstacle) { cell.sub_kind = obstacle_kind::stone; cell.hp = 1; }
                if (n == cell_kind::chocolate) cell.chocolate = 1;
            } else if (n >= 900 && n <= 999) {
                // The remainder selects the item and, for 1 to 5, is also the stone's hit points:
                // 904 gives m = 4 and a stone with 4. An unlisted remainder such as 950 becomes a
                // random colour.
                const int m = n - 900;
                if (m >= 1 && m <= 5) set_obstacle(cell, obstacle_kind::stone, m);
                else if (m == 10) set_obstacle(cell, obstacle_kind::stone_oil, 1);
                else if (m == 21 && below_top_left_of_last) set_obstacle(cell, obstacle_kind::cake_a_first, 3);
                else if (m == 31 && below_top_left_of_last) set_obstacle(cell, obstacle_kind::cake_b_first, 6);
                else random = true;
            } else if (n >= 1000 && n <= 1099) {
                const int m = n - 1000;
                if (m == 1 || m == 2) { cell.kind = cell_kind::chocolate; cell.chocolate = m; }
                else random = true;
            } else if (n >= 1100 && n <= 1199) {
                const int m = n - 1100;
                // Moving stones are of the stone kind and count their hits in stone_hp, not in hp
                // as obstacles do. So 1103 sets stone_hp to 3 and leaves hp alone.
                if (m >= 1 && m <= 5) {
                    cell.kind = cell_kind::stone;
                    cell.stone_variant = stone_variant::move_stone;
                    cell.stone_hp = m;
                } else if (m == 20) {
                    cell.kind = cell_kind::stone;
                    cell.stone_variant = stone_variant::ghost;
                    cell.stone_hp = 1;
                } else if (m == 40) {
                    cell.kind = cell_kind::stone;
                    cell.stone_variant = stone_variant::bottle;
                    cell.stone_hp = 2;
                    cell.bottle_color = -1;
                } else {
                    random = true;
                }
            } else {
                // Reached by numbers outside the families, that is 100 to 899 and everything from
                // 1200 up.
                random = true;
            }
            // This draw happens while later cells are still undecoded, whereas the "*" cells wait
            // for pass 2.
            if (random) cell.kind = model->of_get_rand_symbol(r, c);
        }
    }

    // Pass 2: random cells, so that each choice sees every fixed cell.
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            if (codes[r][c] == "*") at(r, c)->kind = model->of_get_rand_symbol(r, c);

    // Pass 3: each cake bomb anchor stamps the other three pieces of its 2x2 block.
    for (std::int32_t r = 0; r + 1 < rows; ++r) {
        // Both loops stop one short of the edge, so r + 1 and c + 1 always exist. The pass has to
        // come last because it overwrites whatever the earlier passes put in the three
        // neighbouring cells.
        for (std::int32_t c = 0; c + 1 < cols; ++c) {
            const Cell& anchor = *at(r, c);
            if (anchor.kind != cell_kind::obstacle) continue;
            int base = 0, hp = 0;
            if (anchor.sub_kind == obstacle_kind::cake_a_first) { base = obstacle_kind::cake_a_first; hp = 3; }
            else if (anchor.sub_kind == obstacle_kind::cake_b_first) { base = obstacle_kind::cake_b_first; hp = 6; }
            else continue;
            // The pieces are numbered upwards first, then diagonally, then to the right, as row
            // numbers grow upwards. An anchor at row 2, column 3 puts base + 1 at (3,3), base + 2
            // at (3,4) and base + 3 at (2,4), each with the anchor's hit points.
            set_obstacle(*at(r + 1, c), base + 1, hp);
            set_obstacle(*at(r + 1, c + 1), base + 2, hp);
            set_obstacle(*at(r, c + 1), base + 3, hp);
        }
    }
}

void LevelLoader::load_tool(const std::string& text) {
    if (text.size() < kGridMinLength) return;
    const auto values = TF::read_int_matrix(text, ",", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell& cell = *at(r, c);
            // Zeros are stored as well, so a section that is long enough replaces the special of
            // every cell. It therefore has to run before load_timer and before the obstacle
            // sections that clear the special, or it would undo their work.
            cell.special = values[r][c];
            if (cell.special == special_kind::bomb) cell.special_state = 1;
        }
    }
}

void LevelLoader::load_timer(const std::string& text) {
    if (text.size() < kGridMinLength) return;
    const auto values = TF::read_int_matrix(text, ",", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            // Only positive numbers act; other cells keep the special that load_tool gave them. A
            // 5 makes the cell a timer bomb whose timer starts at 5.
            if (values[r][c] <= 0) continue;
            Cell& cell = *at(r, c);
            cell.special = special_kind::timer_bomb;
            cell.timer = values[r][c];
            cell.timer_hold = false;
        }
    }
}

void LevelLoader::load_color2(const std::string& text) {
    if (text.size() < kGridMinLength) return;
    // Unlike in load_symbol, letters have no meaning of their own here: apart from "*", each code
    // goes through to_int, so a letter gives 0.
    const auto codes = TF::read_string_matrix(text, ",", rows, cols, "-1");
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            at(r, c)->color2 = codes[r][c] == "*" ? model->of_get_rand_symbol(r, c) : to_int(codes[r][c]);
}

void LevelLoader::load_layer(const std::string& text, int Cell::*field, std::size_t min_length) {
    if (text.size() < min_length) return;
    // The member pointer lets one reader serve all the layers. Zeros are copied too, so a section
    // of sufficient length replaces the whole layer, while a shorter one leaves the field as it
    // was.
    const auto values = TF::read_int_matrix(text, "", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c) at(r, c)->*field = values[r][c];
}

void LevelLoader::load_have_obstacle(const std::string& text) {
    if (text.size() < kGridMinLength) return;
    // The codes are kept as text and not converted, so letters reach the cell unchanged.
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "0");
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c) at(r, c)->have_obstacle = codes[r][c];
}

// The first loop claims areas in row and column order, so where two bears overlap the one whose
// origin is reached first stays. The optional second loop shifts bears, and the origins are
// stamped at the end, once no origin field changes any more.
void LevelLoader::load_jelly_bear(const std::string& text, bool auto_move) {
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "-1");
    // Which bear holds each cell, so that two bears never share one.
    std::vector<std::vector<std::uint8_t>> taken(rows, std::vector<std::uint8_t>(cols, 0));
    // The area lies inside the grid and no other bear holds a cell of it; `board_only` also
    // asks for board cells (a bear that moves while the level loads moves onto board only).
    auto area_free = [&](std::int32_t r, std::int32_t c, int br, int bc, bool board_only) {
        // The origin is the corner with the lowest row and column, and the area grows from there.
        // With a size of 0 x 0 the loops do not run, so a sizeless bear is always accepted.
        for (std::int32_t rr = r; rr < r + br; ++rr) {
            for (std::int32_t cc = c; cc < c + bc; ++cc) {
                const Cell* cell = at(rr, cc);
                // The null test comes first because it also guards the index into taken, which has
                // no entries beyond the grid.
                if (!cell || taken[rr][cc] || (board_only && !cell->is_board())) return false;
            }
        }
        return true;
    };
    auto mark = [&](std::int32_t r, std::int32_t c, int br, int bc, std::uint8_t v) {
        // There is no bounds check here. Callers pass only areas that area_free has accepted or
        // that were marked before.
        for (std::int32_t rr = r; rr < r + br; ++rr)
            for (std::int32_t cc = c; cc < c + bc; ++cc) taken[rr][cc] = v;
    };

    // The origins are collected so that each bear gets one turn in the second loop. Moving bears
    // during a grid scan would meet a bear again after it had stepped up into the next row.
    std::vector<CellPos> bears;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell& cell = *at(r, c);
            int br = 0, bc = 0;
            if (!cell.is_board() || !bear_size(codes[r][c], br, bc)) continue;
            // At this point only the origin must be a board cell; the rest of the area just has to
            // lie in the grid and be free. A 'b' at (0,0) takes rows 0 to 1 and columns 0 to 3, so
            // an 'a' at (1,3) is refused.
            if (!area_free(r, c, br, bc, false)) {
                cell.bear_origin_flag = 0;
                continue;
            }
            cell.bear_origin_flag = 1;
            cell.bear_rows = br;
            cell.bear_cols = bc;
            mark(r, c, br, bc, 1);
            bears.push_back(CellPos{r, c});
        }
    }

    if (auto_move) {
        // Each bear that covers cells draws once: stay, one row up or one column right. It
        // moves only when its new area lies on board cells that no other bear holds.
        for (const CellPos& from : bears) {
            Cell& origin = *at(from.row, from.col);
            const int br = origin.bear_rows, bc = origin.bear_cols;
            // Sizeless bears leave before the draw, so they use up no random number.
            if (br < 1 || bc < 1) continue;
            const int step = eng::rand() % 3;
            if (step == 0) continue;
            const CellPos to = step == 1 ? CellPos{from.row + 1, from.col} : CellPos{from.row, from.col + 1};
            // The bear gives up its own cells first, because the new area usually overlaps the old
            // one. An 'h' at (3,4) covers rows 3 and 4; moving up it needs rows 4 and 5, and its
            // own mark on row 4 would block it.
            mark(from.row, from.col, br, bc, 0);
            if (area_free(to.row, to.col, br, bc, true)) {
                Cell& target = *at(to.row, to.col);
                // The origin data moves as a whole: flag and size are cleared here and written to
                // the target, so one bear never has two origins.
                origin.bear_origin_flag = 0;
                origin.bear_rows = 0;
                origin.bear_cols = 0;
                target.bear_origin_flag = 1;
                target.bear_rows = br;
                target.bear_cols = bc;
                mark(to.row, to.col, br, bc, 1);
            } else {
                // The move was refused, so the old area is claimed again. Otherwise a later bear
                // could move onto this one.
                mark(from.row, from.col, br, bc, 1);
            }
        }
    }

    model->of_stamp_bear_origin();
}

void LevelLoader::load_factory_symbol(const std::string& text) {
    if (text.size() < kObstacleMinLength) return;
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "Z");
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            std::int32_t colour = 0;
            Cell* cell = obstacle_target(r, c);
            if (!cell || !colour_code(codes[r][c], colour)) continue;
            // The character supplies only the colour; every factory starts with 4 hit points. The
            // special is cleared below because the tool or timer section may have put one on this
            // cell.
            set_obstacle(*cell, obstacle_kind::factory, 4);
            cell->obstacle_color = colour;
            cell->special = special_kind::none;
        }
    }
}

// The colour grid alone decides where a charge stone stands, and the tool grid is read only for
// those cells. The model's charge_screen_tool_need must be set before the call, since the hit
// points are worked out once for all stones: a need of 20 gives 21.
void LevelLoader::load_charge(const std::string& need_color, const std::string& tool) {
    if (need_color.size() < kObstacleMinLength) return;
    const auto colours = TF::read_string_matrix(need_color, "", rows, cols, "Z");
    const auto tools = TF::read_string_matrix(tool, "", rows, cols, "0");
    // The stone holds one more charge than the whole-board tool needs (saturated: the cell
    // clamps its hit points later anyway).
    const std::int32_t hp = model->charge_screen_tool_need < std::numeric_limits<std::int32_t>::max()
                                ? model->charge_screen_tool_need + 1
                                : model->charge_screen_tool_need;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            std::int32_t colour = 0;
            Cell* cell = obstacle_target(r, c);
            if (!cell || !colour_code(colours[r][c], colour)) continue;
            set_obstacle(*cell, obstacle_kind::charge, hp);
            cell->obstacle_color = colour;
            cell->special = special_kind::none;
            const std::string& t = tools[r][c];
            // Every other text, "0" included, ends up as 4.
            cell->charge_tool = t == "1" ? 1 : t == "2" ? 2 : 4;  // row, column, else bomb
        }
    }
}

void LevelLoader::load_stone_0_color(const std::string& text) {
    if (text.size() < kObstacleMinLength) return;
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "Z");
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            std::int32_t colour = 0;
            Cell* cell = obstacle_target(r, c);
            // This section creates nothing. It only colours plain stones that are already there,
            // so the stones have to be loaded first. A code that is no colour leaves the stone's
            // colour as it was.
            if (!cell || cell->kind != cell_kind::obstacle || cell->sub_kind != obstacle_kind::stone) continue;
            if (colour_code(codes[r][c], colour)) cell->obstacle_color = colour;
        }
    }
}

void LevelLoader::load_firefly(const std::string& text) {
    if (text.size() < kObstacleMinLength) return;
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "0");
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = obstacle_target(r, c);
            if (!cell) continue;
            const std::string& code = codes[r][c];
            // The letter is tested before the conversion because to_int would turn it into 0,
            // which the range check below drops.
            const std::int32_t n = (code == "M" || code == "m") ? 200 : to_int(code);
            if (n < 1 || n > 200) continue;
            set_obstacle(*cell, obstacle_kind::firefly, n);
            cell->obstacle_color = -1;
            cell->special = special_kind::none;
        }
    }
}

void LevelLoader::load_one_cell_obstacle(const std::string& text, int sub_kind, int max_hp) {
    if (text.size() < kObstacleMinLength) return;
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "0");
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = obstacle_target(r, c);
            if (!cell) continue;
            const std::int32_t n = to_int(codes[r][c]);
            // A number out of range leaves the cell as it was instead of being clamped. A 4 is
            // accepted for a hard stone, whose limit is 5, but ignored for a mushroom or lotus,
            // whose limit is 2.
            if (n < 1 || n > max_hp) continue;
            set_obstacle(*cell, sub_kind, n);
            // An earlier section may have left a colour or a special on this cell, and the new
            // obstacle must not inherit either.
            cell->obstacle_color = -1;
            cell->special = special_kind::none;
            if (sub_kind == obstacle_kind::lotus) cell->lotus_mark = 0;
        }
    }
}

void LevelLoader::load_hardstone(const std::string& text) {
    load_one_cell_obstacle(text, obstacle_kind::hard_stone, 5);
}

void LevelLoader::load_mushroom(const std::string& text) {
    load_one_cell_obstacle(text, obstacle_kind::mushroom, 2);
}

void LevelLoader::load_lotus(const std::string& text) {
    load_one_cell_obstacle(text, obstacle_kind::lotus, 2);
}

void LevelLoader::load_move_stone_variant(const std::string& text, int variant) {
    if (text.size() < kObstacleMinLength) return;
    const auto codes = TF::read_string_matrix(text, "", rows, cols, "0");
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = obstacle_target(r, c);
            if (!cell) continue;
            const std::int32_t n = to_int(codes[r][c]);
            if (n < 1 || n > 5) continue;
            // These stones are of the stone kind, so set_obstacle does not fit: their strength
            // goes into stone_hp and the variant tells them apart. If both sections that share
            // this reader name the same cell, the one loaded later wins.
            cell->kind = cell_kind::stone;
            cell->stone_variant = variant;
            cell->stone_hp = n;
            cell->special = special_kind::none;
        }
    }
}

void LevelLoader::load_move_static_stone(const std::string& text) {
    load_move_stone_variant(text, stone_variant::move_static);
}

void LevelLoader::load_hard_move_stone(const std::string& text) {
    load_move_stone_variant(text, stone_variant::hard_move);
}

void LevelLoader::load_bigstone(const std::string& text) {
    if (text.size() < kGridMinLength) return;
    const auto digits = TF::read_int_matrix(text, "", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const std::int32_t d = digits[r][c];
            // Digits 1 to 4 make a 2x2 stone with a count of 9, and 5 to 8 a 3x3 stone with a
            // count of 16. The digit itself is kept as the type, so 2 and 3 differ only in that.
            if (d < 1 || d > 8) continue;
            const int size = d >= 5 ? 3 : 2;
            const int count = d >= 5 ? 16 : 9;
            // The whole block must be free board; the test only reads the cells.
            bool accepted = true;
            // The block is tested in full before anything is written, so a refused stone leaves no
            // partial block behind. The null test rejects blocks that reach over the grid's edge,
            // and the big stone test lets the first one scanned win: after a 2x2 stone at (0,0), a
            // digit at (0,1) is refused.
            for (int rr = r; rr < r + size && accepted; ++rr) {
                for (int cc = c; cc < c + size && accepted; ++cc) {
                    const Cell* cell = at(rr, cc);
                    accepted = cell && cell->is_board() && !cell->is_cake_bomb_a() &&
                               !cell->is_cake_bomb_b() && !cell->is_big_stone();
                }
            }
            if (!accepted) continue;
            for (int rr = r; rr < r + size; ++rr) {
                for (int cc = c; cc < c + size; ++cc) {
                    Cell& cell = *at(rr, cc);
                    set_obstacle(cell, obstacle_kind::big_stone, 1);
                    cell.bigstone_type = d;
                    cell.bigstone_rows = size;
                    cell.bigstone_cols = size;
                    // Each cell of the block points back to the anchor, so type, size and anchor
                    // position can be read from any of them.
                    cell.bigstone_anchor = CellPos{r, c};
                    cell.bigstone_is_anchor = 0;
                }
            }
            Cell& anchor = *at(r, c);
            // Has to follow the loop, which sets the flag to 0 on the anchor cell as well. The
            // count is written to the anchor alone, so the block has a single counter.
            anchor.bigstone_is_anchor = 1;
            anchor.bigstone_count = count;
        }
    }
}
