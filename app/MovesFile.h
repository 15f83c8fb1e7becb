#pragma once
// MovesFile: the moves a user gives the game host instead of the board's hint (--moves FILE).
//
// One move a line; blank lines and everything after a '#' are skipped:
//
//     # level 3 of the set, as I played it
//     level 3          the moves below are played in level 3 (until the next "level" line)
//     4,2 4,3          swap the piece at row 4, column 2 with its neighbour at row 4, column 3
//     5,5              touch one cell twice (a special that fires where it stands)
//     hint             the move the board's hint finds
//
// Rows and columns count from 0 at the bottom left of the board, as the host's board text
// numbers them. Moves before the first "level" line belong to the first level the run plays.
// A level's moves are played in order from its start (again from the first on a retry); when
// they run out while the level goes on, the hint plays the rest. Whether a move is a legal
// swap is the board's to decide: the host touches what the line says and reports what the
// board made of it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level/CellPos.h"

struct PlayMove {
    enum class Kind { swap, tap, hint };
    Kind kind = Kind::hint;
    CellPos a;      // the touched cell (swap, tap)
    CellPos b;      // the neighbour it is swapped with (swap)
    int line = 0;   // line in the moves file; 0 for a move of the hint

    // "4,2 4,3", "5,5" or "hint".
    std::string text() const;
};

class MovesFile {
public:
    // Highest row or column number a move may name, and the highest level number.
    static constexpr int kMaxCell = 99;
    static constexpr int kMaxLevel = 9999;

    // Reads moves from text; empty with `error` set ("line 3: ...") when a line is none of
    // the forms above.
    static std::optional<MovesFile> parse(const std::string& text, std::string& error);
    // parse of a whole file; `error` also says when it cannot be read.
    static std::optional<MovesFile> read(const std::string& path, std::string& error);

    // The moves of `level`; `first_of_run` adds the moves given before any "level" line
    // (they come first). Empty when the file has none for it.
    std::vector<PlayMove> moves_for(int level, bool first_of_run) const;
    // Number of moves in the file.
    std::size_t size() const;

private:
    std::vector<PlayMove> unheaded_;
    std::map<int, std::vector<PlayMove>> by_level_;
};
