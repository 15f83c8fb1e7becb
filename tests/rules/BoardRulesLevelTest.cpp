// One move on a real level of the game's set, end to end through the rules: the tutorial's
// scripted swap of level 1 is found, classified and cleared, the records are applied to the
// cells and counted into score and targets, the pieces fall, and the next clear pass finds
// exactly the cells that match.
#include <gtest/gtest.h>

#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

// Applies every record to its cell as the board view does, counting each change.
std::int64_t apply_step(LevelModel& model, LevelTargets& targets) {
    std::int64_t total = 0;
    targets.clear_steps += 1;
    for (int r = 0; r < model.rows; ++r)
        for (int c = 0; c < model.cols; ++c) {
            Cell& cell = *model.grid[r][c];
            const CellClearing& rec = model.clearings[r][c];
            if (!cell.is_board() || rec.hits.empty()) continue;
            const Cell before = cell;
            cell.do_clear(rec);
            const std::int64_t score = targets.of_cal(before, cell);
            targets.of_add_score(score);
            total += score;
        }
    model.rules->of_reset_all_hits();
    return total;
}

// A plain fall without refill: in every column the items drop into the empty cells below.
void settle(LevelModel& model) {
    for (int c = 0; c < model.cols; ++c)
        for (bool moved = true; moved;) {
            moved = false;
            for (int r = 0; r + 1 < model.rows; ++r) {
                Cell* low = model.grid[r][c].get();
                Cell* high = model.grid[r + 1][c].get();
                if (low->is_space() && low->can_fall_from(high, 1)) {
                    Cell::do_exchange(low, high);
                    moved = true;
                }
            }
        }
}

TEST(RulesOnLevel, FirstLevelScriptedSwapClearsScoresAndCascades) {
    const std::string text = eng::files::read_text("screen/guanqia_001/guanqia_001_0001.level");
    ASSERT_FALSE(text.empty());
    eng::srand(20240501);
    LevelModel model(text);
    LevelTargets targets(text);
    model.targets = &targets;
    BoardRules& rules = *model.rules;

    // The tutorial shows its swap; the same cells are the move.
    ASSERT_TRUE(model.help_on);
    const std::vector<CellPos> move = rules.of_find_move();
    ASSERT_EQ((std::vector<CellPos>{{3, 5}, {4, 5}}), move);
    EXPECT_FALSE(rules.of_has_match());  // a fresh board is still
    EXPECT_EQ(0, rules.of_clear_pass());

    // Classified before the exchange, cleared after it.
    ASSERT_EQ(clear_action::swap, rules.of_get_action(move[0], move[1]));
    Cell::do_exchange(model.cell_at(move[0]), model.cell_at(move[1]));
    const int hit = rules.do_clear(move[0], move[1], clear_action::swap);
    ASSERT_GE(hit, 3);
    for (int c = 3; c <= 5; ++c) EXPECT_EQ((std::vector<ClearCode>{1}), model.clearings[3][c].hits) << c;
    EXPECT_EQ((std::vector<CellPos>{{3, 5}, {4, 5}}), rules.recent);

    const std::int64_t done_before = *targets.done_symbol(0);
    const std::int64_t score = apply_step(model, targets);
    EXPECT_EQ(20 * hit, score);  // plain symbols in the first step of a move
    EXPECT_EQ(score, targets.score);
    EXPECT_GE(*targets.done_symbol(0) - done_before, 3);
    for (int c = 3; c <= 5; ++c) EXPECT_TRUE(model.grid[3][c]->is_space()) << c;
    EXPECT_FALSE(targets.is_passed());  // 800 points are far off

    // The pieces fall; the next pass hits exactly the cells that match on the settled board.
    settle(model);
    const auto colours = model.of_get_color_matrix();
    int matching = 0;
    for (int r = 0; r < model.rows; ++r)
        for (int c = 0; c < model.cols; ++c) matching += rules.of_match(colours, r, c) ? 1 : 0;
    const int cleared = rules.of_clear_pass();
    EXPECT_EQ(matching, cleared);
    EXPECT_EQ(cleared, model.of_count_cells_with_hits());
    for (int r = 0; r < model.rows; ++r)
        for (int c = 0; c < model.cols; ++c)
            EXPECT_EQ(rules.of_match(colours, r, c), !model.clearings[r][c].hits.empty()) << r << "," << c;
    const std::int64_t second = apply_step(model, targets);
    EXPECT_EQ(40 * cleared, second);  // the second step of the move scores double
    EXPECT_EQ(score + second, targets.score);
}

}  // namespace
