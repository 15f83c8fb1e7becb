// Building the board of a level: the board controller's construction with everything it
// builds (panel, layers, clipping stencil, every cell's piece), as the game layer does when a
// level opens. One benchmark per level of the shipped set "001" (repeated, median reported)
// and one over the whole set. The level is started through the hub beforehand; tearing the
// board down is not timed.
//
// One clear step: the first clear step of a move on a 9 x 9 board with the apply of its hit
// cells and the sprites it rebuilds (a line of four; a colour bomb with a line special),
// repeated, median reported. Building the board and marking the move are not timed.
//
// One frame of the fall: PanelGame::update while a 9 x 9 board refills after a colour bomb
// swapped with a colour bomb emptied it, frame after frame; the median frame is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace {

namespace fs = std::filesystem;

fs::path asset_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "assets";
}

// Number of levels in the set's list, read without the hub (benchmarks are registered before
// the hub exists).
int listed_levels() {
    std::ifstream in(asset_dir() / "screen/guanqia_config/model_001", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return TF::leading_int(TF::key(text.str(), "level_count"));
}

// The asset root, a scratch writable folder, the board's sheets and the level set.
struct Setup {
    Setup() {
        const fs::path assets = asset_dir();
        std::string tmpl = (fs::temp_directory_path() / "tovgame-bench-board-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) writable = tmpl;
        eng::files::set_asset_roots({assets.string()});
        eng::files::set_writable_path(writable);
        eng::set_log_echo(false);
        for (const char* sheet : {"pic/game_map", "pic/game_symbol", "pic/game_obstacle", "pic/game_target",
                                  "pic/hetu/hetu_particle"})
            TUI::of_add_cache(sheet);
        g->of_set_level_model("001");
        level_count = g->level_list ? static_cast<int>(g->level_list->entries.size()) : 0;
    }
    ~Setup() {
        std::error_code ec;
        if (!writable.empty()) fs::remove_all(writable, ec);
    }
    std::string writable;
    int level_count = 0;
};

Setup& setup() {
    static Setup s;
    return s;
}

// The game layer's node with its "panel_game", 720 units wide.
struct Layer {
    Layer() {
        root = eng::Node::make();
        eng::Node* panel = eng::Node::make();
        panel->set_name(PanelGame::kPanelNodeName);
        panel->set_content_size({720, 1000});
        root->add_child(panel);
        this->panel = panel;
    }
    eng::RefPtr<eng::Node> root;
    eng::Node* panel = nullptr;
};

bool start(int number) {
    eng::srand(static_cast<unsigned>(number));
    return g->of_start(number - 1) == 1;
}

void BM_BuildBoard(benchmark::State& state, int number) {
    setup();
    if (!start(number)) {
        state.SkipWithError("the level does not start");
        return;
    }
    Layer layer;
    for (auto _ : state) {
        auto board = std::make_unique<PanelGame>(nullptr, layer.root.get());
        benchmark::DoNotOptimize(board->symbol_sprites.data());
        state.PauseTiming();
        board.reset();
        layer.panel->remove_all_children();
        eng::pool::drain();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(g->level_model ? g->level_model->rows * g->level_model->cols : 0);
}

void BM_BuildBoardSet(benchmark::State& state) {
    const int count = setup().level_count;
    Layer layer;
    for (auto _ : state) {
        for (int n = 1; n <= count; ++n) {
            state.PauseTiming();
            const bool ok = start(n);
            state.ResumeTiming();
            if (!ok) continue;
            auto board = std::make_unique<PanelGame>(nullptr, layer.root.get());
            benchmark::DoNotOptimize(board->symbol_sprites.data());
            state.PauseTiming();
            board.reset();
            layer.panel->remove_all_children();
            eng::pool::drain();
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = count;
    state.counters["per_level"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildBoardSet)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    const int count = listed_levels();
    for (int n = 1; n <= count; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "BM_BuildBoard/level_%04d", n);
        benchmark::RegisterBenchmark(name, BM_BuildBoard, n)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- one clear step

namespace {
namespace clearstep {

// A 9 x 9 board with no match (colour (row + 2 col) mod 5) and the cells of one move
// changed. Tokens: a colour digit, optionally followed by "r" (row special); "S" a colour
// bomb.
struct Token {
    CellPos pos;
    const char* token;
};

void use_board(const std::vector<Token>& tokens) {
    std::string map, symbols;
    for (int r = 0; r < 9; ++r) {
        map += "111111111\r\n";
        symbols += "z,z,z,z,z,z,z,z,z\r\n";
    }
    const std::string text =
        "[row_count]9[row_count]\r\n[column_count]9[column_count]\r\n[color_count]5[color_count]\r\n"
        "[moves_total]20[moves_total]\r\n[target_score]100000000[target_score]\r\n[screen]\r\n[map]\r\n" +
        map + "[map]\r\n[symbol]\r\n" + symbols +
        "[symbol]\r\n[new]\r\n-1,-1\r\n[new]\r\n[exit]\r\n-1,-1\r\n[exit]\r\n[screen]\r\n";
    g->of_delete_level_objects();
    g->level_model = std::make_unique<LevelModel>(text);
    g->hidden_model = std::make_unique<LevelModel>("");
    g->level_targets = std::make_unique<LevelTargets>(text);
    g->level_model->targets = g->level_targets.get();
    LevelModel& m = *g->level_model;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Cell& cell = *m.grid[r][c];
            cell = Cell{};
            cell.kind = (r + 2 * c) % 5;
        }
    for (const Token& t : tokens) {
        Cell& cell = *m.grid[t.pos.row][t.pos.col];
        cell = Cell{};
        if (t.token[0] == 'S') {
            cell.kind = cell_kind::holder;
            cell.special = special_kind::same;
        } else {
            cell.kind = t.token[0] - '0';
            if (t.token[1] == 'r') cell.special = special_kind::row;
        }
    }
}

// The move (a, b) is swapped and marked by the rules (not timed); then its first clear step
// runs, with the apply of every hit cell and the sprites it rebuilds (timed).
void BM_ClearStep(benchmark::State& state, std::vector<Token> tokens, CellPos a, CellPos b, ClearAction expected) {
    setup();
    use_board(tokens);
    if (g->level_model->rules->of_get_action(a, b) != expected) {
        state.SkipWithError("the move is not the expected one");
        return;
    }
    Layer layer;
    std::int64_t hit = 0, specials = 0;
    for (auto _ : state) {
        state.PauseTiming();
        use_board(tokens);
        auto board = std::make_unique<PanelGame>(nullptr, layer.root.get());
        board->do_exchange(a, b, 0.18f);
        hit = g->level_model->rules->do_clear(a, b, expected);
        state.ResumeTiming();
        board->do_clear(expected);
        state.PauseTiming();
        specials = 0;
        for (const auto& line : g->level_model->grid)
            for (const auto& cell : line)
                specials += cell->special == special_kind::row || cell->special == special_kind::column;
        board.reset();
        layer.panel->remove_all_children();
        eng::pool::drain();
        state.ResumeTiming();
    }
    state.counters["cells_hit"] = static_cast<double>(hit);
    state.counters["line_specials_after"] = static_cast<double>(specials);
}

// A vertical swap that makes a line of four in row 4 (a line special is created).
const std::vector<Token> kLineOfFour = {{{4, 1}, "0"}, {{4, 2}, "0"}, {{4, 3}, "1"}, {{4, 4}, "0"}, {{5, 3}, "0"}};
// A colour bomb swapped with a row special: every symbol of the row's colour turns into a
// line special, which the step sets off.
const std::vector<Token> kSameLine = {{{4, 4}, "S"}, {{4, 5}, "1r"}};

BENCHMARK_CAPTURE(BM_ClearStep, line_of_four, kLineOfFour, CellPos{4, 3}, CellPos{5, 3}, clear_action::swap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ClearStep, colour_bomb_with_line, kSameLine, CellPos{4, 4}, CellPos{4, 5},
                  clear_action::same_line)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace clearstep
}  // namespace

// ---------------------------------------------------------------- one frame of the fall

namespace {
namespace fall {

// A 9 x 9 board whose top row spawns, dealt with no match (colour (row + 2 col) mod 5).
void use_board() {
    std::string map, symbols;
    for (int r = 0; r < 9; ++r) {
        map += "111111111\r\n";
        symbols += "z,z,z,z,z,z,z,z,z\r\n";
    }
    const std::string text =
        "[row_count]9[row_count]\r\n[column_count]9[column_count]\r\n[color_count]5[color_count]\r\n"
        "[moves_total]20[moves_total]\r\n[target_score]100000000[target_score]\r\n[screen]\r\n[map]\r\n" +
        map + "[map]\r\n[symbol]\r\n" + symbols + "[symbol]\r\n[exit]\r\n-1,-1\r\n[exit]\r\n[screen]\r\n";
    g->of_delete_level_objects();
    g->level_model = std::make_unique<LevelModel>(text);
    g->hidden_model = std::make_unique<LevelModel>("");
    g->level_targets = std::make_unique<LevelTargets>(text);
    g->level_model->targets = g->level_targets.get();
    for (auto& table : g->spawn_tables) table = std::make_unique<SpawnTable>("", 5);
    LevelModel& m = *g->level_model;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Cell& cell = *m.grid[r][c];
            Cell::of_copy_dynamic(std::make_unique<Cell>().get(), &cell);
            cell.kind = (r + 2 * c) % 5;
        }
}

// The heaviest fall: a colour bomb swapped with a colour bomb has struck every cell of the
// board, the clear step has applied it and handed over, and the whole board refills from its
// spawners. Each iteration is one frame: the engine's tick (actions, the landing bounces, not
// timed), then PanelGame::update with the frame's dt (timed alone). When the board is still a
// new blast is set up (not timed). Reported: the mean frame and, as counters, the median
// frame and the frames one refill takes.
void BM_FallFrame(benchmark::State& state) {
    setup();
    const double dt = 1.0 / 60;
    // The board's delayed steps and the pieces' bounces run only in the running scene.
    Layer layer;
    eng::Scene* scene = eng::Scene::make();
    eng::director().run_with_scene(scene);
    scene->add_child(layer.root.get());
    std::unique_ptr<PanelGame> board;
    std::vector<double> frames;
    std::int64_t refills = 0;
    std::int64_t frame_count = 0;
    int emptied = 0;
    auto blast = [&] {
        board.reset();
        layer.panel->remove_all_children();
        eng::pool::drain();
        eng::srand(7);
        use_board();
        board = std::make_unique<PanelGame>(nullptr, layer.root.get());
        LevelModel& m = *g->level_model;
        for (auto& line : m.clearings)
            for (auto& record : line) record.of_add_hit(clear_code::same_same);
        board->do_clear(clear_action::same_same);
        while (!board->drop_mode) eng::director().tick(dt);
        emptied = 0;
        for (const auto& line : m.grid)
            for (const auto& cell : line) emptied += cell->kind < 0;
        ++refills;
    };
    for (auto _ : state) {
        if (!board || !board->drop_mode) blast();
        eng::director().tick(dt);
        const auto start = std::chrono::steady_clock::now();
        board->update(dt);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        ++frame_count;
    }
    board.reset();
    layer.panel->remove_all_children();
    layer.root->remove_from_parent();
    eng::director().end();
    eng::pool::drain();
    if (!frames.empty()) {
        std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
        state.counters["frame_median_us"] = frames[frames.size() / 2] * 1e6;
    }
    state.counters["cells_emptied"] = emptied;
    state.counters["frames_per_refill"] = refills ? static_cast<double>(frame_count) / static_cast<double>(refills) : 0;
}

BENCHMARK(BM_FallFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace fall
}  // namespace
