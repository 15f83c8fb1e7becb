#pragma once
// Inline level texts for the board tests: a board shape drawn as lines of map values (the
// top row first, as in level files), every cell empty so the level loads without a random
// draw, and optional extra "screen" sections (spawners, feed links, symbols).
#include <string>
#include <vector>

namespace boardtest {

inline std::string section(const std::string& key, const std::string& body) {
    return "[" + key + "]\r\n" + body + "\r\n[" + key + "]\r\n";
}

// `map` holds one line per row, top row first; `symbols` (same shape, "," separated codes)
// defaults to empty cells.
inline std::string level_text(const std::vector<std::string>& map, const std::string& extra_screen = "",
                              const std::string& symbols = "") {
    const int rows = static_cast<int>(map.size());
    const int cols = rows ? static_cast<int>(map[0].size()) : 0;
    std::string map_text, empty;
    for (int r = 0; r < rows; ++r) {
        map_text += (r ? "\n" : "") + map[r];
        empty += r ? "\n" : "";
        for (int c = 0; c < cols; ++c) empty += c ? ",z" : "z";
    }
    return "[row_count]" + std::to_string(rows) + "[row_count]\r\n[column_count]" + std::to_string(cols) +
           "[column_count]\r\n[color_count]5[color_count]\r\n[moves_total]20[moves_total]\r\n[screen]\r\n" +
           section("map", map_text) + section("symbol", symbols.empty() ? empty : symbols) + extra_screen +
           "[screen]\r\n";
}

// A rows x cols shape of board cells.
inline std::vector<std::string> full(int rows, int cols) {
    return std::vector<std::string>(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '1'));
}

}  // namespace boardtest
