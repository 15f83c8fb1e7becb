#pragma once
// BoardMoveFixture: a 9 x 9 board of the hub drawn as picture tokens (tests/support/
// BoardPicture.h), touched through the board's entry points and stepped on the virtual
// clock. The default board holds no match and no special: colour (row + 2 col) mod 5, so a
// test writes only the cells it needs. The hub's budget, holdings (coins and the boosters'
// records), daily task and sound record are put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/DailyTask.h"
#include "level/LevelModel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "rules/LevelTargets.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/BoardPicture.h"

namespace boardtest {

class BoardMoveFixture : public testsupport::BoardFixture {
protected:
    // grid[row][col] with row 0 at the bottom, as the board counts rows.
    using Grid = std::vector<std::vector<std::string>>;

    void SetUp() override {
        BoardFixture::SetUp();
        const std::int64_t budget[6] = {g->moves_total, g->moves_left, g->moves_used,
                                        g->time_total,  g->time_left,  g->bonus_moves};
        std::copy(std::begin(budget), std::end(budget), std::begin(saved_));
        saved_coins_ = g->player_items->coins;
        for (const auto& t : g->player_items->magic_tools) saved_tools_.push_back({t->selected, t->allowed_in_game, t->count});
        if (g->daily_task) saved_daily_ = std::make_unique<DailyTask>(*g->daily_task);
        saved_sound_ = g->sound_on;
        g->sound_on = true;
        g->sound_times.clear();
        eng::audio().reset();
    }
    void TearDown() override {
        g->moves_total = saved_[0];
        g->moves_left = saved_[1];
        g->moves_used = saved_[2];
        g->time_total = saved_[3];
        g->time_left = saved_[4];
        g->bonus_moves = saved_[5];
        g->player_items->coins = saved_coins_;
        for (std::size_t i = 0; i < saved_tools_.size() && i < g->player_items->magic_tools.size(); ++i) {
            MagicTool& t = *g->player_items->magic_tools[i];
            t.selected = saved_tools_[i].selected;
            t.allowed_in_game = saved_tools_[i].allowed;
            t.count = saved_tools_[i].count;
            t.button = nullptr;
        }
        if (saved_daily_) *g->daily_task = *saved_daily_;
        g->sound_on = saved_sound_;
        g->sound_times.clear();
        BoardFixture::TearDown();
    }

    // The default board: no line of three and no 2x2 square of one colour.
    static Grid plain_grid(int rows = 9, int cols = 9) {
        Grid grid(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) grid[r][c] = std::to_string((r + 2 * c) % 5);
        return grid;
    }

    // Makes `grid` the hub's level (5 colours, 20 moves, a score target out of reach, no
    // spawners or exits) and builds the board on a 720-unit panel: cells of 80 units.
    // `extra` is added to the level text (a tutorial's "help" part, say).
    PanelGame& board_of(const Grid& grid, std::int64_t moves = 20, const std::string& extra = "") {
        const int rows = static_cast<int>(grid.size());
        const int cols = rows ? static_cast<int>(grid[0].size()) : 0;
        std::string map, symbols;
        for (int r = 0; r < rows; ++r) {
            map += std::string(static_cast<std::size_t>(cols), '1') + "\r\n";
            for (int c = 0; c < cols; ++c) symbols += c ? ",z" : "z";
            symbols += "\r\n";
        }
        use_level_text("[row_count]" + std::to_string(rows) + "[row_count]\r\n[column_count]" + std::to_string(cols) +
                       "[column_count]\r\n[color_count]5[color_count]\r\n[moves_total]" + std::to_string(moves) +
                       "[moves_total]\r\n[target_score]100000000[target_score]\r\n[screen]\r\n[map]\r\n" + map +
                       "[map]\r\n[symbol]\r\n" + symbols + "[symbol]\r\n[new]\r\n-1,-1\r\n[new]\r\n[exit]\r\n-1,-1\r\n"
                       "[exit]\r\n[screen]\r\n" + extra);
        LevelModel& m = *g->level_model;
        for (int r = 0; r < rows && r < m.rows; ++r)
            for (int c = 0; c < cols && c < m.cols; ++c)
                testsupport::BoardPicture::set_token(*m.grid[r][c], grid[r][c]);
        for (auto& line : m.clearings)
            for (auto& rec : line) rec.of_reset();
        g->moves_total = moves;
        g->moves_left = moves;
        g->moves_used = 0;
        g->time_total = 0;
        g->time_left = 0;
        g->bonus_moves = 0;
        return build_board(720);
    }

    // Arms one in-level booster as the lower panel does (only that one selected), allowed
    // in the level, with `owned` of it.
    MagicTool& arm(const std::string& name, std::int64_t owned) {
        for (const auto& t : g->player_items->magic_tools) t->selected = false;
        MagicTool& tool = *g->player_items->of_get_magic(name);
        EXPECT_EQ(tool.name, name);
        tool.selected = true;
        tool.allowed_in_game = true;
        tool.count = owned;
        return tool;
    }

    LevelModel& model() { return *g->level_model; }
    LevelTargets& targets() { return *g->level_targets; }
    Cell& cell(CellPos p) { return *g->level_model->cell_at(p); }

    // The centre of a cell in the board's (and the symbol layer's) space.
    eng::Vec2 centre(CellPos p) const { return board->cell_center(p.row, p.col); }

    // A touch that begins at `from` and is dragged (past the game layer's threshold) to `to`.
    void drag_points(eng::Vec2 from, eng::Vec2 to) {
        board->do_touch_apptype_1(from, false, false);
        board->do_touch_apptype_1(to, true, false);
    }
    void drag(CellPos from, CellPos to) { drag_points(centre(from), centre(to)); }

    // Paths of the sound effects played since the last call.
    std::vector<std::string> new_sounds() {
        const std::vector<std::string> all = eng::audio().effect_paths();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_sounds_, all.size())),
                                     all.end());
        seen_sounds_ = all.size();
        return out;
    }

    // Steps frame by frame until `done` holds, at most `limit` seconds; the seconds it took,
    // or -1 when it never held.
    template <class Done>
    double seconds_until(Done done, double limit = 4) {
        const double start = eng::clock().now();
        while (!done()) {
            if (eng::clock().now() - start > limit) return -1;
            step_frames(1);
        }
        return eng::clock().now() - start;
    }

private:
    struct SavedTool {
        bool selected, allowed;
        std::int64_t count;
    };
    std::int64_t saved_[6] = {};
    std::vector<SavedTool> saved_tools_;
    std::unique_ptr<DailyTask> saved_daily_;
    std::int64_t saved_coins_ = 0;
    bool saved_sound_ = true;
    std::size_t seen_sounds_ = 0;
};

}  // namespace boardtest
