// Rules engine speed, measured on sweeps over sets of boards (never one board repeated) and
// set against a plain reference on the same boards in the same run:
//   - the possible-move search on random still boards (a move is usually found early) and on
//     random boards without any move (every pair is tried), 9 x 9 and 21 x 21;
//   - the clear pass on random still boards;
//   - the classification of every on-board neighbour pair, in the touch handler's form and in
//     the search's;
//   - the clear pass and the search on the opening board of every level of set 001;
//   - one full clear step for every combination of two specials.
// The reference search lists moves the usual way on an int grid: every swap in scan order that
// lines up three of one colour, nothing else (no squares, specials, bars or locks). The
// reference scan marks the lines of three of an int grid by run lengths. Each rules figure is
// reported per board and as a ratio to the reference on the same boards ("x_search",
// "x_scan"), both timed in thread CPU time; run with --benchmark_repetitions and read the
// medians. A set holds 8 boards (their cells stay in the core's own caches, as a board in
// play does) or 64 (most cell reads come from the shared cache: fresh boards).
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

#include <algorithm>
#include <ctime>
#include <random>
#include <utility>

namespace {

constexpr int kLevels = 40;
constexpr int kColours = 5;

// ---- the reference: an int grid, lines of three only ----

// A board as a plain game keeps it: one colour per cell, row-major from the bottom row.
struct IntBoard {
    int rows = 0, cols = 0;
    std::vector<int> g;
    int& at(int r, int c) { return g[static_cast<std::size_t>(r * cols + c)]; }
    int at(int r, int c) const { return g[static_cast<std::size_t>(r * cols + c)]; }
};

// (r, c) is part of a line of three or more of its colour.
bool reference_line_at(const IntBoard& b, int r, int c) {
    const int v = b.at(r, c);
    if (v < 0) return false;
    int n = 1;
    for (int j = c - 1; j >= 0 && b.at(r, j) == v; --j) ++n;
    for (int j = c + 1; j < b.cols && b.at(r, j) == v; ++j) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int i = r - 1; i >= 0 && b.at(i, c) == v; --i) ++n;
    for (int i = r + 1; i < b.rows && b.at(i, c) == v; ++i) ++n;
    return n >= 3;
}

// The first swap in scan order (right, then up) that lines up three: the index of its lower or
// left cell, times two, plus one for an upward swap; -1 for none.
int reference_find_move(IntBoard& b) {
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            if (c + 1 < b.cols) {
                std::swap(b.at(r, c), b.at(r, c + 1));
                const bool hit = reference_line_at(b, r, c) || reference_line_at(b, r, c + 1);
                std::swap(b.at(r, c), b.at(r, c + 1));
                if (hit) return (r * b.cols + c) * 2;
            }
            if (r + 1 < b.rows) {
                std::swap(b.at(r, c), b.at(r + 1, c));
                const bool hit = reference_line_at(b, r, c) || reference_line_at(b, r + 1, c);
                std::swap(b.at(r, c), b.at(r + 1, c));
                if (hit) return (r * b.cols + c) * 2 + 1;
            }
        }
    return -1;
}

// Marks every cell of a line of three or more by run lengths; returns the marked count.
int reference_scan_lines(const IntBoard& b, std::vector<unsigned char>& marks) {
    marks.assign(b.g.size(), 0);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols;) {
            int e = c + 1;
            while (e < b.cols && b.at(r, e) == b.at(r, c)) ++e;
            if (e - c >= 3 && b.at(r, c) >= 0)
                for (int j = c; j < e; ++j) marks[static_cast<std::size_t>(r * b.cols + j)] = 1;
            c = e;
        }
    for (int c = 0; c < b.cols; ++c)
        for (int r = 0; r < b.rows;) {
            int e = r + 1;
            while (e < b.rows && b.at(e, c) == b.at(r, c)) ++e;
            if (e - r >= 3 && b.at(r, c) >= 0)
                for (int i = r; i < e; ++i) marks[static_cast<std::size_t>(i * b.cols + c)] = 1;
            r = e;
        }
    int n = 0;
    for (unsigned char m : marks) n += m;
    return n;
}

// ---- sets of boards ----

// The rules' own match test on an int grid: a line of three or a 2 x 2 square.
bool match_at(const IntBoard& b, int r, int c) {
    if (reference_line_at(b, r, c)) return true;
    const int v = b.at(r, c);
    if (v < 0) return false;
    static constexpr int corners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    for (const auto& k : corners) {
        const int r0 = r + k[0], c0 = c + k[1];
        if (r0 < 0 || c0 < 0 || r0 + 1 >= b.rows || c0 + 1 >= b.cols) continue;
        if (b.at(r0, c0) == v && b.at(r0 + 1, c0) == v && b.at(r0, c0 + 1) == v && b.at(r0 + 1, c0 + 1) == v)
            return true;
    }
    return false;
}

// Cells that match now or take part in a swap that would match (squares count).
std::vector<int> bad_cells(IntBoard& b) {
    std::vector<int> out;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            if (match_at(b, r, c)) out.push_back(r * b.cols + c);
            const int pairs[2][2] = {{r, c + 1}, {r + 1, c}};
            for (const auto& q : pairs) {
                if (q[0] >= b.rows || q[1] >= b.cols) continue;
                std::swap(b.at(r, c), b.at(q[0], q[1]));
                const bool hit = match_at(b, r, c) || match_at(b, q[0], q[1]);
                std::swap(b.at(r, c), b.at(q[0], q[1]));
                if (hit) {
                    out.push_back(r * b.cols + c);
                    out.push_back(q[0] * b.cols + q[1]);
                }
            }
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A random board without a match: each cell, in scan order, takes a colour that makes no line
// of three and no square with the cells already dealt.
IntBoard still_board(int n, std::mt19937& rng) {
    IntBoard b{n, n, std::vector<int>(static_cast<std::size_t>(n * n), -1)};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            do b.at(r, c) = static_cast<int>(rng() % kColours);
            while (match_at(b, r, c));
        }
    return b;
}

// A random board without a match and without a move: a still board, recoloured one cell of a
// match or a move at a time while that does not add such cells (now and then it may).
IntBoard no_move_board(int n, std::mt19937& rng) {
    for (;;) {
        IntBoard b = still_board(n, rng);
        std::vector<int> bad = bad_cells(b);
        for (int step = 0; step < 40 * n * n && !bad.empty(); ++step) {
            const int i = bad[rng() % bad.size()];
            const int old = b.g[static_cast<std::size_t>(i)];
            b.g[static_cast<std::size_t>(i)] = static_cast<int>(rng() % kColours);
            std::vector<int> now = bad_cells(b);
            if (now.size() <= bad.size() || rng() % 20 == 0)
                bad = std::move(now);
            else
                b.g[static_cast<std::size_t>(i)] = old;
        }
        if (bad.empty()) return b;
    }
}

// The level model of an int board: plain candies on every square.
std::unique_ptr<LevelModel> model_of(const IntBoard& b) {
    std::string map;
    for (int r = 0; r < b.rows; ++r) map += std::string(static_cast<std::size_t>(b.cols), '1') + "\n";
    auto model = std::make_unique<LevelModel>(
        "[row_count]" + std::to_string(b.rows) + "[row_count][column_count]" + std::to_string(b.cols) +
        "[column_count][color_count]" + std::to_string(kColours) + "[color_count][screen][map]\n" + map +
        "[map][screen]");
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            Cell& cell = *model->grid[r][c];
            cell.kind = b.at(r, c);
            cell.special = 0;
        }
    model->rules->of_reset_all_hits();
    return model;
}

enum SetKind { kStill = 0, kNoMove = 1 };

struct BoardSet {
    std::vector<IntBoard> ints;
    std::vector<std::unique_ptr<LevelModel>> models;
    std::string error;  // set when a board fails its check
};

// `count` boards of n x n, built once per size, kind and count with a fixed seed, and checked:
// no board clears, and a no-move board offers no move to the rules or to the reference.
const BoardSet& board_set(int n, SetKind kind, int count) {
    static std::vector<std::pair<int, std::unique_ptr<BoardSet>>> sets;
    const int key = (n * 2 + kind) * 1000 + count;
    for (const auto& s : sets)
        if (s.first == key) return *s.second;
    auto set = std::make_unique<BoardSet>();
    std::mt19937 rng(static_cast<unsigned>(1234 + key));
    eng::srand(1);
    for (int k = 0; k < count; ++k) {
        IntBoard b = kind == kStill ? still_board(n, rng) : no_move_board(n, rng);
        auto model = model_of(b);
        if (model->rules->of_clear_pass() != 0) set->error = "a still board clears";
        if (kind == kNoMove && (!model->rules->of_find_move().empty() || reference_find_move(b) >= 0))
            set->error = "a board without moves has one";
        model->rules->of_reset_all_hits();
        set->ints.push_back(std::move(b));
        set->models.push_back(std::move(model));
    }
    sets.emplace_back(key, std::move(set));
    return *sets.back().second;
}

// Thread CPU time: a figure and its reference are both taken while this thread runs, so a
// busy machine that takes the processor away now and then does not skew their ratio.
double cpu_now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds_since(double t0) { return cpu_now() - t0; }

// Nanoseconds per board of `sweep` over a set of `boards`, timed for at least 20 ms.
template <class Sweep>
double ns_per_board(int boards, Sweep&& sweep) {
    sweep();  // warm up like the first iterations of a benchmark
    std::int64_t sweeps = 0;
    const double t0 = cpu_now();
    double elapsed = 0;
    do {
        sweep();
        ++sweeps;
        elapsed = seconds_since(t0);
    } while (elapsed < 0.02);
    return elapsed * 1e9 / static_cast<double>(sweeps * boards);
}

double reference_search_ns(const BoardSet& set) {
    std::vector<IntBoard> ints = set.ints;
    return ns_per_board(static_cast<int>(ints.size()), [&ints] {
        for (IntBoard& b : ints) benchmark::DoNotOptimize(reference_find_move(b));
    });
}

double reference_scan_ns(const BoardSet& set) {
    std::vector<unsigned char> marks;
    return ns_per_board(static_cast<int>(set.ints.size()), [&] {
        for (const IntBoard& b : set.ints) benchmark::DoNotOptimize(reference_scan_lines(b, marks));
    });
}

// Per-board figure of the timed loop, and its ratios to the references.
void report(benchmark::State& state, double t0, int boards, double ref_search_ns, double ref_scan_ns) {
    const double ns = seconds_since(t0) * 1e9 / static_cast<double>(state.iterations() * boards);
    state.counters["per_board"] = benchmark::Counter(static_cast<double>(state.iterations() * boards),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ref_search_ns"] = ref_search_ns;
    state.counters["x_search"] = ns / ref_search_ns;
    if (ref_scan_ns > 0) {
        state.counters["ref_scan_ns"] = ref_scan_ns;
        state.counters["x_scan"] = ns / ref_scan_ns;
    }
}

std::string set_name(SetKind kind, int count) {
    return std::string(kind == kStill ? "still boards" : "no-move boards") + ", set of " + std::to_string(count);
}

// ---- sweeps ----

// Arguments: board size, set kind, boards in the set.
void BM_ReferenceSearch(benchmark::State& state) {
    const SetKind kind = static_cast<SetKind>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    std::vector<IntBoard> ints = board_set(static_cast<int>(state.range(0)), kind, count).ints;
    for (auto _ : state)
        for (IntBoard& b : ints) benchmark::DoNotOptimize(reference_find_move(b));
    state.counters["per_board"] = benchmark::Counter(static_cast<double>(state.iterations() * ints.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(set_name(kind, count));
}
BENCHMARK(BM_ReferenceSearch)->ArgsProduct({{9, 21}, {kStill, kNoMove}, {8, 64}});

void BM_FindMove(benchmark::State& state) {
    const SetKind kind = static_cast<SetKind>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    const BoardSet& set = board_set(static_cast<int>(state.range(0)), kind, count);
    if (!set.error.empty()) {
        state.SkipWithError(set.error.c_str());
        return;
    }
    const double ref = reference_search_ns(set);
    const double t0 = cpu_now();
    for (auto _ : state)
        for (const auto& model : set.models) benchmark::DoNotOptimize(model->rules->of_find_move());
    report(state, t0, count, ref, 0);
    state.SetLabel(set_name(kind, count));
}
BENCHMARK(BM_FindMove)->ArgsProduct({{9, 21}, {kStill, kNoMove}, {8, 64}});

// Arguments: board size, boards in the set.
void BM_ClearPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    const BoardSet& set = board_set(static_cast<int>(state.range(0)), kStill, count);
    if (!set.error.empty()) {
        state.SkipWithError(set.error.c_str());
        return;
    }
    const double ref = reference_search_ns(set);
    const double scan = reference_scan_ns(set);
    const double t0 = cpu_now();
    for (auto _ : state)
        for (const auto& model : set.models) benchmark::DoNotOptimize(model->rules->of_clear_pass());
    report(state, t0, count, ref, scan);
    state.SetLabel(set_name(kStill, count));
}
BENCHMARK(BM_ClearPass)->ArgsProduct({{9, 21}, {8, 64}});

// Every on-board neighbour pair of the 8 still boards of a size, classified in the touch handler's
// form (the model's colours, no movability check; range 1 = 0) or in the search's form (a
// given colour matrix, with the check; range 1 = 1).
void BM_GetAction(benchmark::State& state) {
    const BoardSet& set = board_set(static_cast<int>(state.range(0)), kStill, 8);
    const bool with_matrix = state.range(1) != 0;
    std::vector<BoardRules::Matrix> matrices;
    for (const auto& model : set.models) matrices.push_back(model->of_get_color_matrix());
    std::int64_t pairs = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < set.models.size(); ++k) {
            BoardRules& rules = *set.models[k]->rules;
            const BoardRules::Matrix& m = matrices[k];
            const int rows = rules.rows, cols = rules.cols;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    if (c + 1 < cols) {
                        benchmark::DoNotOptimize(with_matrix ? rules.of_get_action(r, c, r, c + 1, m, true)
                                                             : rules.of_get_action(r, c, r, c + 1));
                        ++pairs;
                    }
                    if (r + 1 < rows) {
                        benchmark::DoNotOptimize(with_matrix ? rules.of_get_action(r, c, r + 1, c, m, true)
                                                             : rules.of_get_action(r, c, r + 1, c));
                        ++pairs;
                    }
                }
        }
    }
    state.counters["per_pair"] = benchmark::Counter(static_cast<double>(pairs),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(with_matrix ? "matrix, checked" : "live board");
}
BENCHMARK(BM_GetAction)->ArgsProduct({{9, 21}, {0, 1}});

// ---- the opening boards of level set 001 ----

std::string level_text(int number) {
    std::string n = std::to_string(number);
    n = std::string(4 - n.size(), '0') + n;
    std::string text = eng::files::read_text("screen/guanqia_001/guanqia_001_" + n + ".level");
    // A packed file keeps the playable board in its main part.
    if (TF::key(text, "hide_level_data").size() >= 11) text = TF::key(text, "main_level_data");
    return text;
}

// The opening board of a level, built once per benchmark with a fixed seed; null (and the
// benchmark fails) when the level file is missing.
std::unique_ptr<LevelModel> opening_board(benchmark::State& state, int number) {
    static bool roots = false;
    if (!roots) {
        eng::files::set_asset_roots({std::string(GAME_SOURCE_DIR) + "/assets/"});
        roots = true;
    }
    const std::string text = level_text(number);
    if (text.empty()) {
        state.SkipWithError(("level " + std::to_string(number) + " of set 001 is missing").c_str());
        return nullptr;
    }
    eng::srand(static_cast<unsigned>(number) * 7919u);
    return std::make_unique<LevelModel>(text);
}

void BM_ClearPassOpeningBoard(benchmark::State& state) {
    auto model = opening_board(state, static_cast<int>(state.range(0)));
    if (!model) return;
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

void BM_FindMoveOpeningBoard(benchmark::State& state) {
    auto model = opening_board(state, static_cast<int>(state.range(0)));
    if (!model) return;
    model->help_on = false;  // search the board, not the tutorial's scripted move
    model->helping_magic.clear();
    BoardRules& rules = *model->rules;
    for (auto _ : state) benchmark::DoNotOptimize(rules.of_find_move());
    state.SetLabel(rules.of_find_move().empty() ? "no move" : "move");
}
BENCHMARK(BM_FindMoveOpeningBoard)->DenseRange(1, kLevels);

// ---- one full clear step for each combination ----

// do_clear with its reset, handler, footcloth and obstacle damage, on a 9 x 9 board without
// moves with the pair in the middle. Each iteration steps a batch of boards set up outside the
// measured time (manual timing: no timer pause per step).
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

constexpr int kStepBatch = 32;

void BM_ClearStepCombination(benchmark::State& state) {
    const int action = static_cast<int>(state.range(0));
    // (col + 2 * row) % 5: no two neighbours share a colour, so no match disturbs the step.
    IntBoard pattern{9, 9, std::vector<int>(81)};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) pattern.at(r, c) = (c + 2 * r) % 5;
    std::vector<std::unique_ptr<LevelModel>> boards;
    for (int k = 0; k < kStepBatch; ++k) boards.push_back(model_of(pattern));
    const CellPos p{4, 4}, q{4, 5};
    auto place = [&](LevelModel& model) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                Cell& cell = *model.grid[r][c];
                cell.kind = pattern.at(r, c);
                cell.special = 0;
                cell.special_state = 0;
                cell.of_reset_turn_flags();
                cell.wheel_mode = 0;
                cell.wheel_dir = -1;
            }
        Cell& a = *model.grid[p.row][p.col];
        Cell& b = *model.grid[q.row][q.col];
        a.kind = kPairs[action].kind_p;
        a.special = kPairs[action].special_p;
        a.special_state = a.special == 4 ? 1 : 0;
        b.kind = kPairs[action].kind_q;
        b.special = kPairs[action].special_q;
        b.special_state = b.special == 4 ? 1 : 0;
        model.tool_queue.clear();
        model.rules->recent.clear();
    };
    place(*boards[0]);
    if (boards[0]->rules->of_get_action(p, q) != action) {
        state.SkipWithError("the pair does not classify as its action");
        return;
    }
    eng::srand(1);
    for (auto _ : state) {
        for (auto& model : boards) place(*model);
        const double t0 = cpu_now();
        for (auto& model : boards) benchmark::DoNotOptimize(model->rules->do_clear(p, q, action));
        state.SetIterationTime(seconds_since(t0));
    }
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kStepBatch),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(kPairs[action].name);
}
BENCHMARK(BM_ClearStepCombination)->DenseRange(2, 18)->UseManualTime();

}  // namespace
