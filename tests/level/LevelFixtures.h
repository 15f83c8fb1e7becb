#pragma once
// Small helpers that build level text for the level-model tests.
#include <string>

namespace levelfixture {

// A level text with the given header and "screen" sections.
inline std::string level(int rows, int cols, const std::string& screen, int colours = 5,
                         const std::string& extra = "") {
    return "[row_count]" + std::to_string(rows) + "[row_count]\r\n[column_count]" +
           std::to_string(cols) + "[column_count]\r\n[color_count]" + std::to_string(colours) +
           "[color_count]\r\n" + extra + "[screen]\r\n" + screen + "[screen]\r\n";
}

// One section record laid out as a level designer writes it, over indented lines.
inline std::string section(const std::string& key, const std::string& body) {
    return "[" + key + "]\r\n" + body + "\r\n[" + key + "]\r\n";
}

// A grid of `rows` lines of `cols` copies of one character.
inline std::string fill(int rows, int cols, char ch) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        if (r) out += "\n";
        out += std::string(cols, ch);
    }
    return out;
}

// A "symbol" grid of `rows` lines of `cols` copies of one code, "," separated.
inline std::string symbols(int rows, int cols, const std::string& code) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        if (r) out += "\n";
        for (int c = 0; c < cols; ++c) out += (c ? "," : "") + code;
    }
    return out;
}

// Every cell a board cell, every cell empty: loads without any random draw.
inline std::string plain_board(int rows, int cols) {
    return section("map", fill(rows, cols, '1')) + section("symbol", symbols(rows, cols, "z"));
}

}  // namespace levelfixture
