// Building the board of a level: the board controller's construction with everything it
// builds (panel, layers, clipping stencil, every cell's piece), as the game layer does when a
// level opens. One benchmark per level of the shipped set "001" (repeated, median reported)
// and one over the whole set. The level is started through the hub beforehand; tearing the
// board down is not timed.
#include <benchmark/benchmark.h>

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
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"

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
