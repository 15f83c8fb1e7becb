#pragma once
// The software renderer's built-in font: 5 x 7 dot glyphs for printable ASCII, in a cell of
// 6 x 10 dots (a blank column on the right, a blank row above, two below). A cell is 0.6 x
// the font size wide and the font size high, the same measure the headless labels use, so a
// text fills its label's box. Any other character draws as a hollow box.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render::font {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
constexpr int kCellColumns = 6;
constexpr int kCellRows = 10;
constexpr int kFirstGlyphRow = 1;  // cell row of the glyph's top row

// Glyph index of a character: its ASCII code for ' ' .. '~', else kBox.
constexpr std::uint8_t kBox = 127;

// True when dot (column, row from the top) of the glyph is set.
bool dot(std::uint8_t glyph, int column, int row);

// The glyphs of each line of a text (split at '\n'; one glyph per UTF-8 code point, counted
// as the headless labels count them; other control characters take a blank cell).
std::vector<std::vector<std::uint8_t>> lines_of(std::string_view text);

}  // namespace eng::render::font
