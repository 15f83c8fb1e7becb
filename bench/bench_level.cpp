// Loading a level from its text to a ready board: header, grids, every section, tutorial and
// rules engine, as the level start builds the main board (the main part of a packed file).
// One benchmark per level of the game's own set "001", and one over the whole set; without the
// set the benchmark fails rather than measure some other level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "level/LevelModel.h"

namespace {

namespace fs = std::filesystem;

struct LevelText {
    std::string name;
    std::string text;
};

std::string main_part(const std::string& text) {
    const std::string hide = TF::key(text, "hide_level_data");
    return hide.size() >= 11 ? TF::key(text, "main_level_data") : text;
}

std::vector<LevelText> level_set() {
    std::vector<LevelText> out;
    const char* env = std::getenv("GAME_SOURCE_DIR");
    const fs::path dir = fs::path(env && *env ? env : GAME_SOURCE_DIR) / "assets/screen/guanqia_001";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back({entry.path().stem().string(), main_part(ss.str())});
    }
    std::sort(out.begin(), out.end(), [](const LevelText& a, const LevelText& b) { return a.name < b.name; });
    return out;
}

const std::vector<LevelText>& levels() {
    static const std::vector<LevelText> all = level_set();
    return all;
}

void BM_LoadLevel(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        LevelModel m(*text);
        benchmark::DoNotOptimize(m.grid.data());
    }
}

void BM_LoadLevelSet(benchmark::State& state) {
    const auto& all = levels();
    if (all.empty()) {
        state.SkipWithError("level set 001 is missing (assets/screen/guanqia_001)");
        return;
    }
    for (auto _ : state) {
        for (const LevelText& level : all) {
            LevelModel m(level.text);
            benchmark::DoNotOptimize(m.grid.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
    state.counters["levels"] = static_cast<double>(all.size());
    state.counters["per_level"] =
        benchmark::Counter(static_cast<double>(state.iterations() * all.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadLevelSet)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const LevelText& level : levels())
        benchmark::RegisterBenchmark(("BM_LoadLevel/" + level.name).c_str(), BM_LoadLevel, &level.text)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
