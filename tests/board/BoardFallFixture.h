#pragma once
// BoardFallFixture: a board whose per-frame hook is driven as the game layer drives it
// (every frame of 1/60 s calls PanelGame::update with the frame's dt), on a level made of a
// map picture, the extra screen sections a test needs (spawners, feed links, bars) and the
// picture tokens of its pieces (tests/support/BoardPicture.h). The level's spawn tables are
// built from its text, so spawners drop pieces from the seeded random source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "level/SpawnTable.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "tests/board/BoardLevelText.h"
#include "tests/board/BoardMoveFixture.h"

namespace boardtest {

class BoardFallFixture : public BoardMoveFixture {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr const char* kLandSound = "quillopaz_sound/sound_land.mp3";

    void SetUp() override {
        BoardMoveFixture::SetUp();
        eng::srand(1);  // the same draws whatever ran before
        layer->schedule("board_frame", [this](double dt) {
            if (board) board->update(dt);
        });
    }

    // The level: `map` lines (top row first) and `screen` sections (no spawner unless a "new"
    // section says so), 5 colours, a score target out of reach; `grid` (row 0 at the bottom)
    // gives the pieces of its board cells ("." empty, the default). Built on a 720-unit panel,
    // with the random source seeded first.
    PanelGame& board_from(const std::vector<std::string>& map, const Grid& grid, std::string screen = "",
                          unsigned seed = 1) {
        if (screen.find("[new]") == std::string::npos) screen += section("new", "-1,-1");
        const int rows = static_cast<int>(map.size());
        const int cols = rows ? static_cast<int>(map[0].size()) : 0;
        std::string map_text, symbols;
        for (int r = 0; r < rows; ++r) {
            map_text += (r ? "\n" : "") + map[static_cast<std::size_t>(r)];
            symbols += r ? "\n" : "";
            for (int c = 0; c < cols; ++c) symbols += c ? ",z" : "z";
        }
        const std::string text = "[row_count]" + std::to_string(rows) + "[row_count]\r\n[column_count]" +
                                 std::to_string(cols) +
                                 "[column_count]\r\n[color_count]5[color_count]\r\n[moves_total]20[moves_total]\r\n"
                                 "[target_score]100000000[target_score]\r\n[screen]\r\n" +
                                 section("map", map_text) + section("symbol", symbols) + screen + "[screen]\r\n";
        eng::srand(seed);
        use_level_text(text);
        for (int i = 0; i < 3; ++i) {
            static const char* const tables[3] = {"radio", "radio_egg", "radio_egg_good"};
            g->spawn_tables[i] = std::make_unique<SpawnTable>(TF::key(text, tables[i]), g->level_model->colours);
        }
        LevelModel& m = model();
        for (int r = 0; r < m.rows && r < static_cast<int>(grid.size()); ++r)
            for (int c = 0; c < m.cols && c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()); ++c)
                put(CellPos{r, c}, grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        for (auto& line : m.clearings)
            for (auto& rec : line) rec.of_reset();
        g->moves_total = 20;
        g->moves_left = 20;
        g->moves_used = 0;
        g->time_total = 0;
        g->time_left = 0;
        g->bonus_moves = 0;
        return build_board(720);
    }

    // Writes a picture token into the movable part of a cell (its board layer stays).
    void put(CellPos p, const std::string& token) {
        Cell piece;
        testsupport::BoardPicture::set_token(piece, token);
        Cell::of_copy_dynamic(&piece, model().cell_at(p));
    }

    // Empties the cells as a clear step would (the model, the sprite, the clear time).
    void clear_cells(const std::vector<CellPos>& cells, double cleared_at) {
        for (const CellPos& p : cells) {
            model().cell_at(p)->of_reset_content();
            board->of_init_symbol_single(p.row, p.col);
            board->clear_times[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)] = cleared_at;
        }
    }
    // Cells (from_row .. to_row, col).
    static std::vector<CellPos> column(int col, int from_row, int to_row) {
        std::vector<CellPos> out;
        for (int r = from_row; r <= to_row; ++r) out.push_back({r, col});
        return out;
    }

    // do_down_finish runs once per settled fall: each run counts a fall round of the move.
    std::int64_t fall_rounds() { return targets().fall_count; }

    int falling_count() const {
        int n = 0;
        for (const auto& line : board->symbol_sprites)
            for (const SymbolSprite* s : line) n += s && s->falling;
        return n;
    }

    // The cascade is over: nothing falls and nothing waits on the board's root.
    bool idle() const {
        return !board->drop_mode && falling_count() == 0 && board->board_root->running_actions().empty();
    }

    int count_sound(const std::string& path) {
        int n = 0;
        for (const std::string& p : eng::audio().effect_paths()) n += p == path;
        return n;
    }

    // The screen shows the model: a piece of the right kind exactly where a cell holds one,
    // resting on its cell's centre.
    void expect_view_matches_model() {
        LevelModel& m = model();
        for (int r = 0; r < m.rows; ++r) {
            for (int c = 0; c < m.cols; ++c) {
                SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
                const Cell& cell = *m.cell_at(r, c);
                SymbolSprite* s = board->symbol_sprites[r][c];
                if (!cell.is_board() || cell.kind < 0) {
                    EXPECT_EQ(s, nullptr);
                    continue;
                }
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->kind, cell.kind);
                EXPECT_FALSE(s->falling);
                EXPECT_FALSE(s->fall_hold);
                EXPECT_NEAR(s->x(), board->cell_center(r, c).x, 0.01);
                EXPECT_NEAR(s->y(), board->cell_center(r, c).y, 0.01);
            }
        }
    }
};

}  // namespace boardtest
