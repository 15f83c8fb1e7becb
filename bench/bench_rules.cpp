// Rules engine: the clear pass, move classification and the possible-move search on every
// opening board of level set 001, the search on a 9 x 9 board without any move (every swap
// is tried), and one full clear step for every combination of two specials.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TF.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"

namespace {

constexpr int kLevels = 40;

std::string level_text(int number) {
    std::string n = std::to_string(number);
    n = std::string(4 - n.size(), '0') + n;
    std::string text = eng::files::read_text("screen/guanqia_001/guanqia_001_" + n + ".level");
    // A packed file keeps the playable board in its main part.
    if (TF::key(text, "hide_level_data").size() >= 11) text = TF::key(text, "main_level_data");
    return text;
}

// The opening board of a level, built once per benchmark with a fixed seed.
std::unique_ptr<LevelModel> opening_board(int number) {
    static bool roots = false;
    if (!roots) {
        eng::files::set_asset_roots({std::string(GAME_SOURCE_DIR) + "/assets/"});
        roots = true;
    }
    eng::srand(static_cast<unsigned>(number) * 7919u);
    return std::make_unique<LevelModel>(level_text(number));
}

// A 9 x 9 board coloured (col + 2 * row) % 5: no two neighbours share a colour and no swap
// lines up three, so the search tries every swap and finds nothing.
std::unique_ptr<LevelModel> board_9x9() {
    std::string map, symbol;
    for (int r = 0; r < 9; ++r) {
        map += "111111111\n";
        for (int c = 0; c < 9; ++c) symbol += std::to_string((c + 2 * (8 - r)) % 5) + (c < 8 ? "," : "\n");
    }
    const std::string text = "[row_count]9[row_count][column_count]9[column_count][color_count]5[color_count]"
                             "[screen][map]\n" + map + "[map][symbol]\n" + symbol + "[symbol][screen]";
    auto model = std::make_unique<LevelModel>(text);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Cell& cell = *model->grid[r][c];
            cell.kind = (c + 2 * r) % 5;
            cell.special = 0;
        }
    return model;
}

void BM_ClearPassOpeningBoard(benchmark::State& state) {
    auto model = opening_board(static_cast<int>(state.range(0)));
    BoardRules& rules = *model->rules;
    rules.of_reset_all_hits();
    const bool still = rules.of_clear_pass() == 0;
    rules.of_reset_all_hits();
    for (auto _ : state) {
        int n = rules.of_clear_pass();
        benchmark::DoNotOptimize(n);
        if (n > 0) rules.of_reset_all_hits();  // an opening board that matches: keep it as it was
    }
    state.SetLabel(still ? "still" : "matches");
}
BENCHMARK(BM_ClearPassOpeningBoard)->DenseRange(1, kLevels);

// Every neighbour pair of the board, classified in the touch handler's form (the model's
// colours, no movability check) and in the search's form (a given matrix, with the check).
void BM_GetActionOpeningBoard(benchmark::State& state) {
    auto model = opening_board(static_cast<int>(state.range(0)));
    BoardRules& rules = *model->rules;
    const bool with_matrix = state.range(1) != 0;
    const auto matrix = model->of_get_color_matrix();
    const int rows = model->rows, cols = model->cols;
    std::int64_t calls = 0;
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (with_matrix) {
                    benchmark::DoNotOptimize(rules.of_get_action(r, c, r, c + 1, matrix, true));
                    benchmark::DoNotOptimize(rules.of_get_action(r, c, r + 1, c, matrix, true));
                } else {
                    benchmark::DoNotOptimize(rules.of_get_action(r, c, r, c + 1));
                    benchmark::DoNotOptimize(rules.of_get_action(r, c, r + 1, c));
                }
                calls += 2;
            }
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(calls) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetActionOpeningBoard)->ArgsProduct({benchmark::CreateDenseRange(1, kLevels, 1), {0, 1}});

void BM_FindMoveOpeningBoard(benchmark::State& state) {
    auto model = opening_board(static_cast<int>(state.range(0)));
    model->help_on = false;  // search the board, not the tutorial's scripted move
    model->helping_magic.clear();
    BoardRules& rules = *model->rules;
    for (auto _ : state) benchmark::DoNotOptimize(rules.of_find_move());
    state.SetLabel(rules.of_find_move().empty() ? "no move" : "move");
}
BENCHMARK(BM_FindMoveOpeningBoard)->DenseRange(1, kLevels);

void BM_FindMoveNoMove9x9(benchmark::State& state) {
    auto model = board_9x9();
    BoardRules& rules = *model->rules;
    if (!rules.of_find_move().empty()) state.SkipWithError("the board has a move");
    for (auto _ : state) benchmark::DoNotOptimize(rules.of_find_move());
}
BENCHMARK(BM_FindMoveNoMove9x9);

// One full clear step (do_clear with its reset, handler, footcloth and obstacle damage) for
// each combination, on the 9 x 9 board with the pair in the middle. The board is restored
// outside the timed part.
struct Pair {
    const char* name;
    int special_p, kind_p;
    int special_q, kind_q;
};

constexpr Pair kPairs[] = {
    {"", 0, 0, 0, 0},                   // 0 unused
    {"", 0, 0, 0, 0},                   // 1 unused
    {"line_line", 1, 1, 2, 2},          // 2
    {"bomb_bomb", 4, 1, 4, 2},          // 3
    {"line_bomb", 1, 1, 4, 2},          // 4
    {"same_symbol", 5, 8, 0, 2},        // 5
    {"same_line", 5, 8, 1, 2},          // 6
    {"same_bomb", 5, 8, 4, 2},          // 7
    {"same_same", 5, 8, 5, 8},          // 8
    {"fish_same", 6, 1, 5, 8},          // 9
    {"fish_line", 6, 1, 1, 2},          // 10
    {"fish_bomb", 6, 1, 4, 2},          // 11
    {"fish_fish", 6, 1, 6, 2},          // 12
    {"wheel_symbol", 7, 8, 0, 2},       // 13
    {"wheel_line", 7, 8, 1, 2},         // 14
    {"wheel_bomb", 7, 8, 4, 2},         // 15
    {"wheel_same", 7, 8, 5, 8},         // 16
    {"wheel_fish", 7, 8, 6, 2},         // 17
    {"wheel_wheel", 7, 8, 7, 8},        // 18
};

void BM_ClearStepCombination(benchmark::State& state) {
    const int action = static_cast<int>(state.range(0));
    auto model = board_9x9();
    BoardRules& rules = *model->rules;
    const CellPos p{4, 4}, q{4, 5};
    auto place = [&] {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                Cell& cell = *model->grid[r][c];
                cell.kind = (c + 2 * r) % 5;
                cell.special = 0;
                cell.special_state = 0;
            }
        Cell& a = *model->grid[p.row][p.col];
        Cell& b = *model->grid[q.row][q.col];
        a.kind = kPairs[action].kind_p;
        a.special = kPairs[action].special_p;
        a.special_state = a.special == 4 ? 1 : 0;
        b.kind = kPairs[action].kind_q;
        b.special = kPairs[action].special_q;
        b.special_state = b.special == 4 ? 1 : 0;
        model->tool_queue.clear();
        rules.recent.clear();
    };
    place();
    if (rules.of_get_action(p, q) != action) {
        state.SkipWithError("the pair does not classify as its action");
        return;
    }
    eng::srand(1);
    for (auto _ : state) {
        state.PauseTiming();
        place();
        state.ResumeTiming();
        benchmark::DoNotOptimize(rules.do_clear(p, q, action));
    }
    state.SetLabel(kPairs[action].name);
}
BENCHMARK(BM_ClearStepCombination)->DenseRange(2, 18);

}  // namespace
