// The game host's main run, headless: a whole level of set 001 played by the simulated
// player (app/LevelPlayer.h) from its opening, as the level map opens it, through its moves
// and its level-end flow to the next screen, on the virtual clock at 60 frames a second.
// What counts is how much faster than real time the game runs: game seconds per wall second
// (counter "x_real_time"; the host's aim is at least 300).
//
//   BM_PlayLevel/N   level N alone, repeated (each play goes on from the state the one
//                    before left: coins, progress, lives)
//   BM_PlaySet001    every level of the set once per iteration; its counters are the median,
//                    the lowest and the highest x_real_time over the forty levels
//
// The application is started once, as the host starts it (home page loaded), with a fresh
// writable folder; the random source is seeded the same for every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelPlayer.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;

// A stream that drops what it is given (the transcript is not timed output).
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

fs::path asset_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "assets";
}

// The game started once for the whole program.
struct Game {
    Game() {
        std::string tmpl = (fs::temp_directory_path() / "tovgame-bench-host-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) writable = tmpl;
        eng::set_log_echo(false);
        eng::clock().set_wall_seconds(eng::Clock::kDefaultWallOrigin);
        game_session::prepare(asset_dir().string(), writable + "/", "en");
        ready = game_session::launch(1) && game_session::wait_for_home_page(60) && g != nullptr && g->level_list;
        levels = ready ? static_cast<int>(g->level_list->entries.size()) : 0;
    }
    ~Game() {
        game_session::close();
        std::error_code ec;
        if (!writable.empty()) fs::remove_all(writable, ec);
    }
    static Game& get() {
        static Game game;
        return game;
    }
    std::string writable;
    bool ready = false;
    int levels = 0;
};

// Plays one level; returns its game seconds and sets `wall` to its wall seconds.
double play_level(int level, double& wall) {
    NullBuffer sink;
    std::ostream out(&sink);
    PlayerOptions o;
    o.first_level = level;
    o.count = 1;
    o.seed = 1;
    o.quiet = true;
    LevelPlayer player(o, out);
    const double game_start = eng::clock().now();
    const auto wall_start = std::chrono::steady_clock::now();
    const std::vector<LevelResult> results = player.play();
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    benchmark::DoNotOptimize(results.data());
    return eng::clock().now() - game_start;
}

void BM_PlayLevel(benchmark::State& state) {
    Game& game = Game::get();
    const int level = static_cast<int>(state.range(0));
    if (!game.ready || level > game.levels) {
        state.SkipWithError("the game did not start");
        return;
    }
    double game_seconds = 0;
    for (auto _ : state) {
        double wall = 0;
        game_seconds += play_level(level, wall);
    }
    state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel)->DenseRange(1, 40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);

void BM_PlaySet001(benchmark::State& state) {
    Game& game = Game::get();
    if (!game.ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<double> rates;
    double game_seconds = 0;
    for (auto _ : state) {
        for (int level = 1; level <= game.levels; ++level) {
            double wall = 0;
            const double seconds = play_level(level, wall);
            game_seconds += seconds;
            if (wall > 0) rates.push_back(seconds / wall);
        }
    }
    std::sort(rates.begin(), rates.end());
    if (!rates.empty()) {
        state.counters["median_x_real_time"] = rates[rates.size() / 2];
        state.counters["lowest_x_real_time"] = rates.front();
        state.counters["highest_x_real_time"] = rates.back();
    }
    state.counters["x_real_time"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySet001)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
