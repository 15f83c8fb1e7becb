#pragma once
// BoardPicture: a level model built from a small ASCII picture of the board, and printers of
// what the rules wrote into it, so that a failing rules test shows the board.
//
// A picture lists one line per board row, the top row first (as in level files); cells are
// tokens separated by blanks. A token is a base, then optional marks:
//
//   base   .      empty board cell          #   no square (map 0)
//          0..7   symbol of that colour     S   colour bomb (kind 8)     W  wheel (kind 8)
//          G, H   goods of kind 12, 13      X   stone (kind 9, sub-kind 0, 1 hit point)
//          C      chocolate (1 level)       M   move stone (kind 11, 1 hit point)
//   special after a colour digit:  r row, c column, b bomb (phase 1), B bomb in phase 2,
//          f fish, t timer bomb, s +5 moves
//   marks  !  pending (fire_pending)        *  hit mark (hit_next)
//          @  one lock layer                %  one oil layer        ~  one moving-oil layer
//          ^  footcloth                     x  exit                 e  excluded from matching
//          -  can-match flag cleared        w  wind (2)
//
// Every other field keeps the Cell default; tests change cells through cell(row, col).
// The printers give one line per row, top row first, cells separated by one blank:
//   hits()     each cell's hit codes joined by "+", "." for none
//   creates()  special to create, "." for 0
//   groups()   group size, "." for 0
//   footcloth() the records' footcloth-spread flag, "." for 0
//   board()    the cells as picture tokens (base and special only)
// Expected texts in tests go through normalize(), which drops blank lines and indentation.
#include <memory>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/ClearStep.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

namespace testsupport {

class BoardPicture {
public:
    explicit BoardPicture(const std::string& picture, int colours = 6);

    LevelModel& model() { return *model_; }
    BoardRules& rules() { return *model_->rules; }
    Cell& cell(int row, int col) { return *model_->grid[row][col]; }
    CellClearing& rec(int row, int col) { return model_->clearings[row][col]; }
    int rows() const { return model_->rows; }
    int cols() const { return model_->cols; }

    std::string hits() const;
    std::string creates() const;
    std::string groups() const;
    std::string footcloth() const;
    std::string board() const;

    // Applies every record to its cell (Cell::do_clear), as the board view does.
    void apply_records();

    // One token written into a cell (the cell is reset to defaults first).
    static void set_token(Cell& cell, const std::string& token);
    static std::string normalize(const std::string& text);

private:
    template <class F>
    std::string grid_text(F f) const;
    std::unique_ptr<LevelModel> model_;
};

}  // namespace testsupport
