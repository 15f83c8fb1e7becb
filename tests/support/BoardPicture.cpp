/*
 * Builds a LevelModel from a text picture and prints parts of that model back as text in the same
 * row layout. The constructor splits the picture into tokens, loads a plain level of the same size
 * and then overwrites its cells through set_token(). The printers share grid_text(), and
 * normalize() uses the same splitter as the constructor, so expected and printed texts take one
 * form. The printers read the model as it stands at the call, so their output follows whatever
 * rules or tests have changed since construction.
 */
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace testsupport {

namespace {

// Tokens are cut at any run of whitespace and a line without tokens is dropped, so a raw string
// may be indented and may start with a newline. Empty text gives no lines at all.
std::vector<std::vector<std::string>> split_picture(const std::string& picture) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(picture);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string w;
        while (words >> w) tokens.push_back(w);
        if (!tokens.empty()) lines.push_back(tokens);
    }
    return lines;
}

}  // namespace

// The first line sets the width that the other lines are checked against. The checks are EXPECT
// because the ASSERT macros return from the function, which a constructor does not allow.
BoardPicture::BoardPicture(const std::string& picture, int colours) {
    const auto lines = split_picture(picture);
    const int rows = static_cast<int>(lines.size());
    const int cols = rows > 0 ? static_cast<int>(lines[0].size()) : 0;
    EXPECT_GE(rows, 4) << "a board has at least 4 rows";
    EXPECT_GE(cols, 3) << "a board has at least 3 columns";
    for (const auto& l : lines) EXPECT_EQ(static_cast<int>(l.size()), cols) << "ragged picture";

    // Minimal level text: the size, and no exits or spawners of the loader's defaults (the
    // cells are rewritten from the picture anyway).
    std::string map;
    // Every square starts as '1' in the level text. A picture of 4 lines with 3 tokens each gives
    // "111" four times.
    for (int r = 0; r < rows; ++r) map += std::string(static_cast<std::size_t>(cols), '1') + "\n";
    const std::string text = "[row_count]" + std::to_string(rows) + "[row_count]\n" +
                             "[column_count]" + std::to_string(cols) + "[column_count]\n" +
                             "[color_count]" + std::to_string(colours) + "[color_count]\n" +
                             "[screen][map]\n" + map + "[map][new]\n-1,-1\n[new][exit]\n-1,-1\n[exit][screen]\n";
    model_ = std::make_unique<LevelModel>(text);
    for (int i = 0; i < rows && i < model_->rows; ++i) {
        const int r = rows - 1 - i;  // first line is the top row
        for (int c = 0; c < cols && c < model_->cols; ++c) set_token(*model_->grid[r][c], lines[i][c]);
    }
    // Done after loading and rewriting the cells, so that a test begins with reset records.
    for (auto& row : model_->clearings)
        for (auto& rec : row) rec.of_reset();
}

// Reads the token from left to right with i as the next unread character: base, then at most one
// special, then marks. "3b!" gives kind 3, a bomb with special_state 1, and fire_pending. The
// reset first means nothing of the cell's earlier content survives.
void BoardPicture::set_token(Cell& cell, const std::string& token) {
    cell = Cell{};
    std::size_t i = 0;
    const char base = token.empty() ? '.' : token[0];
    ++i;
    // Only 0 to 7 are colours; an 8 or 9 as base ends in the unknown token failure below.
    if (base >= '0' && base <= '7') {
        cell.kind = base - '0';
        if (i < token.size()) {
            switch (token[i]) {
                case 'r': cell.special = special_kind::row; ++i; break;
                case 'c': cell.special = special_kind::column; ++i; break;
                case 'b': cell.special = special_kind::bomb; cell.special_state = 1; ++i; break;
                case 'B': cell.special = special_kind::bomb; cell.special_state = 2; ++i; break;
                case 'f': cell.special = special_kind::fish; ++i; break;
                case 't': cell.special = special_kind::timer_bomb; cell.timer = 5; ++i; break;
                case 's': cell.special = special_kind::add_moves; ++i; break;
                // The character is left unread here, so the mark loop takes it: in "3!" the '!' is
                // a mark, not a special.
                default: break;
            }
        }
    } else {
        switch (base) {
            case '.': break;
            case '#': cell.map = 0; break;
            case 'S': cell.kind = cell_kind::holder; cell.special = special_kind::same; break;
            case 'W': cell.kind = cell_kind::holder; cell.special = special_kind::wheel; break;
            case 'G': cell.kind = cell_kind::goods_a; break;
            case 'H': cell.kind = cell_kind::goods_b; break;
            case 'X': cell.kind = cell_kind::obstacle; cell.sub_kind = obstacle_kind::stone; cell.hp = 1; break;
            case 'C': cell.kind = cell_kind::chocolate; cell.chocolate = 1; break;
            case 'M': cell.kind = cell_kind::stone; cell.stone_variant = stone_variant::move_stone; cell.stone_hp = 1; break;
            default: ADD_FAILURE() << "unknown picture token " << token; break;
        }
    }
    // Marks may come in any order. Lock, oil and moving oil add up, so "1@@" puts two lock layers
    // on the cell, while repeating another mark changes nothing. An unknown mark fails the test,
    // but the marks after it are still applied.
    for (; i < token.size(); ++i) {
        switch (token[i]) {
            case '!': cell.fire_pending = true; break;
            case '*': cell.hit_next = true; break;
            case '@': cell.lock += 1; break;
            case '%': cell.oil += 1; break;
            case '~': cell.moveoil += 1; break;
            case '^': cell.footcloth = 1; break;
            case 'x': cell.exit = true; break;
            case 'e': cell.match_excluded = true; break;
            case '-': cell.match_allowed = false; break;
            case 'w': cell.wind = 2; break;
            default: ADD_FAILURE() << "unknown mark in picture token " << token; break;
        }
    }
}

// Calls f with model coordinates, highest row first, and ends each row with a newline, the form
// normalize() produces. As a template defined in this source file, it serves the printers below
// and cannot be instantiated from elsewhere.
template <class F>
std::string BoardPicture::grid_text(F f) const {
    std::string out;
    for (int r = model_->rows - 1; r >= 0; --r) {
        for (int c = 0; c < model_->cols; ++c) {
            if (c > 0) out += ' ';
            out += f(r, c);
        }
        out += '\n';
    }
    return out;
}

std::string BoardPicture::hits() const {
    return grid_text([this](int r, int c) {
        const auto& hits = model_->clearings[r][c].hits;
        // The explicit std::string matters: all returns of a lambda without a stated return type
        // must agree, and the other one returns a string.
        if (hits.empty()) return std::string(".");
        std::string s;
        // Codes keep the order in which they are stored, so hits 3 then 5 print as "3+5", not the
        // same as "5+3".
        for (std::size_t i = 0; i < hits.size(); ++i) {
            if (i > 0) s += '+';
            s += std::to_string(hits[i]);
        }
        return s;
    });
}

std::string BoardPicture::creates() const {
    return grid_text([this](int r, int c) {
        const int v = model_->create_special[r][c];
        return v == 0 ? std::string(".") : std::to_string(v);
    });
}

std::string BoardPicture::groups() const {
    return grid_text([this](int r, int c) {
        const int v = model_->group_size[r][c];
        return v == 0 ? std::string(".") : std::to_string(v);
    });
}

std::string BoardPicture::footcloth() const {
    return grid_text([this](int r, int c) {
        const int v = model_->clearings[r][c].footcloth;
        return v == 0 ? std::string(".") : std::to_string(v);
    });
}

std::string BoardPicture::board() const {
    return grid_text([this](int r, int c) {
        const Cell& cell = *model_->grid[r][c];
        // Tested before the kind, so a square that is off the board prints "#" whatever else the
        // cell holds.
        if (!cell.is_board()) return std::string("#");
        switch (cell.kind) {
            case -1: return std::string(".");
            case cell_kind::holder:
                // Any holder that is not a wheel prints as "S".
                return std::string(cell.special == special_kind::wheel ? "W" : "S");
            case cell_kind::goods_a: return std::string("G");
            case cell_kind::goods_b: return std::string("H");
            case cell_kind::obstacle: return std::string("X");
            case cell_kind::chocolate: return std::string("C");
            case cell_kind::stone: return std::string("M");
            // What is left prints its kind as a number, followed by a letter if it has one of the
            // specials below. Marks are not printed, so a cell written as "3r!" reads back as
            // "3r".
            default: break;
        }
        std::string s = std::to_string(cell.kind);
        switch (cell.special) {
            case special_kind::row: s += 'r'; break;
            case special_kind::column: s += 'c'; break;
            // Any special_state other than 1 prints as 'B'.
            case special_kind::bomb: s += cell.special_state == 1 ? 'b' : 'B'; break;
            case special_kind::fish: s += 'f'; break;
            case special_kind::timer_bomb: s += 't'; break;
            case special_kind::add_moves: s += 's'; break;
            default: break;
        }
        return s;
    });
}

// Every cell gets its do_clear() call, from the bottom row up and left to right, including cells
// whose record holds no hits.
void BoardPicture::apply_records() {
    for (int r = 0; r < model_->rows; ++r)
        for (int c = 0; c < model_->cols; ++c) model_->grid[r][c]->do_clear(model_->clearings[r][c]);
}

// Only spacing changes; tokens are neither checked nor reordered. "  1 2" followed by a blank line
// becomes "1 2" and one newline, and empty text stays empty.
std::string BoardPicture::normalize(const std::string& text) {
    std::string out;
    for (const auto& tokens : split_picture(text)) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (i > 0) out += ' ';
            out += tokens[i];
        }
        out += '\n';
    }
    return out;
}

}  // namespace testsupport
