/*
 * Turns move text into lists of moves, one for the moves before any level heading and one per
 * level number, and hands them back by level. Reading a file loads it whole and passes it to the
 * text parser, which stops at the first bad line and returns nothing, so a caller gets the
 * complete set of moves or none. Lookups return copies and leave the stored lists as they are.
 */
#include "app/MovesFile.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A whole non-negative number of at most `max`.
bool read_number(const std::string& text, int max, int& out) {
    // The four-character cap keeps v at 9999 or less, so the sum below cannot overflow. Leading
    // zeros count: "0005" passes and "00005" does not.
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    out = v;
    return true;
}

// "ROW,COL".
bool read_cell(const std::string& text, CellPos& out) {
    // Splits at the first comma only: in "4,2,1" the second part is "2,1", which read_number
    // rejects, and "4," fails on its empty column.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    int row = 0, col = 0;
    if (!read_number(text.substr(0, comma), MovesFile::kMaxCell, row) ||
        !read_number(text.substr(comma + 1), MovesFile::kMaxCell, col))
        return false;
    out = {row, col};
    return true;
}

}  // namespace

std::string PlayMove::text() const {
    auto cell = [](CellPos p) { return std::to_string(p.row) + "," + std::to_string(p.col); };
    switch (kind) {
        case Kind::swap: return cell(a) + " " + cell(b);
        case Kind::tap: return cell(a);
        default: return "hint";
    }
}

std::optional<MovesFile> MovesFile::parse(const std::string& text, std::string& error) {
    MovesFile file;
    // The list that takes the next move; a level line redirects it. Pointing into the map is sound
    // because its entries do not move when others are added.
    std::vector<PlayMove>* target = &file.unheaded_;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = raw;
        // Cut before the trim, so "5,5 # twice" becomes "5,5". The trim also drops the '\r' that a
        // file with CRLF line ends leaves here.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;

        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": '" + line + "' " + why;
            return std::nullopt;
        };

        if (w[0] == "level") {
            int level = 0;
            if (w.size() != 2 || !read_number(w[1], kMaxLevel, level) || level < 1)
                return fail("is not a level line (level N, N from 1 to " + std::to_string(kMaxLevel) + ")");
            // A level number that comes twice picks up the same list, so its later moves follow
            // the earlier ones.
            target = &file.by_level_[level];
            continue;
        }
        PlayMove move;
        move.line = number;
        if (w.size() == 1 && w[0] == "hint") {
            move.kind = PlayMove::Kind::hint;
        } else if (w.size() == 1 && read_cell(w[0], move.a)) {
            move.kind = PlayMove::Kind::tap;
        } else if (w.size() == 2 && read_cell(w[0], move.a) && read_cell(w[1], move.b)) {
            move.kind = PlayMove::Kind::swap;
        } else {
            return fail("is not a move (ROW,COL ROW,COL to swap, ROW,COL to touch one cell, or hint; rows and "
                        "columns from 0 to " + std::to_string(kMaxCell) + ")");
        }
        target->push_back(move);
    }
    return file;
}

std::optional<MovesFile> MovesFile::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<MovesFile> file = parse(text.str(), error);
    if (!file) error = path + ": " + error;
    return file;
}

std::vector<PlayMove> MovesFile::moves_for(int level, bool first_of_run) const {
    std::vector<PlayMove> moves;
    if (first_of_run) moves = unheaded_;
    if (auto it = by_level_.find(level); it != by_level_.end())
        moves.insert(moves.end(), it->second.begin(), it->second.end());
    return moves;
}

std::size_t MovesFile::size() const {
    std::size_t n = unheaded_.size();
    for (const auto& [level, moves] : by_level_) n += moves.size();
    return n;
}
