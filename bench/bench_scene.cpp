// One frame of the level scene during play on a 9 x 9 board: the engine's tick with
// everything it runs (the layer's frame hook driving the board's fall, actions, timers,
// the pool), as the game's frame loop runs it. Level 3 of set 001 (9 x 9, five colours) is
// opened in its own scene; whenever the board is still, the next possible move is made with
// a finger through the layer (not timed), so the timed frames are those of the cascade that
// follows. Repeated; the median is reported.
//
// The frame grows with the board: where the board's swap, clear and fall are not built yet,
// no cascade starts and this times a frame of a level at rest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "rules/BoardRules.h"
#include "scene/LayerGame.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 3;
constexpr double kFrame = 1.0 / 60;

fs::path asset_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "assets";
}

// The asset root, a scratch writable folder, the preloaded sheets and the level set.
struct Setup {
    Setup() {
        std::string tmpl = (fs::temp_directory_path() / "tovgame-bench-scene-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) writable = tmpl;
        eng::files::set_asset_roots({asset_dir().string()});
        eng::files::set_writable_path(writable);
        eng::set_log_echo(false);
        for (const char* sheet : {"pic/game_map", "pic/game_symbol", "pic/game_obstacle", "pic/game_target",
                                  "pic/ui_common", "pic/hetu/hetu_particle"})
            TUI::of_add_cache(sheet);
        g->visible_size = {1080, 1920};
        g->ui_scale = 1;
        g->fit_scale_w = 1080.0f / 480;
        g->of_set_level_model("001");
    }
    ~Setup() {
        std::error_code ec;
        if (!writable.empty()) fs::remove_all(writable, ec);
    }
    std::string writable;
};

LayerGame* running_layer() {
    eng::Scene* scene = eng::director().running_scene();
    return scene ? eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName)) : nullptr;
}

// The next possible move, made with a finger: down on the first cell, a slide onto the
// second, up. Nothing when the rules find no swap.
void make_move(LayerGame* layer) {
    const std::vector<CellPos> move = g->level_model->rules->of_find_move();
    if (move.size() != 2) return;
    PanelGame& board = *layer->panel_game;
    const eng::Vec2 a = board.symbol_layer->to_world_space(board.cell_center(move[0].row, move[0].col));
    const eng::Vec2 b = board.symbol_layer->to_world_space(board.cell_center(move[1].row, move[1].col));
    eng::events().touch_began(1, a);
    eng::events().touch_moved(1, b);
    eng::events().touch_ended(1, b);
}

// Starts the level afresh in its scene and runs it to the start of play.
LayerGame* open_level() {
    eng::srand(kLevel);
    if (g->of_start(kLevel - 1) != 1) return nullptr;
    eng::director().run_with_scene(LayerGame::createScene());
    // The target panel closes by itself after 3 s; play starts half a second later.
    eng::director().step_to(eng::clock().now() + 4);
    LayerGame* layer = running_layer();
    return layer != nullptr && layer->started ? layer : nullptr;
}

void BM_LevelSceneFrame(benchmark::State& state) {
    static Setup setup;
    LayerGame* layer = open_level();
    if (layer == nullptr) {
        state.SkipWithError("the level scene did not start play");
        return;
    }
    std::int64_t moves = 0;
    int still_frames = 0;  // frames with the board still and input off: the level has ended
    for (auto _ : state) {
        const bool still = !layer->panel_game->input_locked && !layer->panel_game->drop_mode;
        if (still && layer->input_on) {
            state.PauseTiming();
            // The budget never runs out, so the cascades go on.
            if (g->moves_left < 5) g->moves_left = 5;
            make_move(layer);
            ++moves;
            state.ResumeTiming();
        } else if (still && ++still_frames > 120) {
            state.PauseTiming();
            layer = open_level();
            still_frames = 0;
            state.ResumeTiming();
            if (layer == nullptr) {
                state.SkipWithError("the level scene did not start play again");
                break;
            }
        }
        eng::director().tick(kFrame);
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["rows"] = g->level_model->rows;
    state.counters["cols"] = g->level_model->cols;
    eng::director().end();
    eng::pool::drain();
}
BENCHMARK(BM_LevelSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
