// Tagged-text lookups as the game does them: every level load reads dozens of keys from a
// level text of tens of kilobytes, and every screen reads its saved state by key.
#include <benchmark/benchmark.h>

#include <string>

#include "base/TF.h"

namespace {

// About 4 KB of saved state: numbered item records, the holdings' booster lines at the end.
std::string saved_state() {
    std::string s;
    for (int i = 0; s.size() < 3800; ++i)
        s += TF::create_key<long>("_mmm_sss_item_xxx_" + std::to_string(1200 + i), 1767225600L + i);
    for (const char* n : {"hammer", "bomb", "same", "beforelineline", "beforesame", "beforebombbomb"})
        s += std::string("\n[") + n + "_csb]3[" + n + "_csb]\n";
    return s;
}

// About 30 KB of level text: header keys, several 9 x 9 grids laid out over indented lines,
// refill scripts, and the target keys last.
std::string level_text() {
    std::string s = TF::create_key<int>("row", 9) + TF::create_key<int>("col", 9) +
                    TF::create_key<int>("step", 25) + TF::create_key<int>("color_count", 5);
    int section = 0;
    while (s.size() < 29000) {
        std::string grid;
        for (int r = 0; r < 9; ++r) {
            grid += "\r\n\t";
            for (int c = 0; c < 9; ++c) grid += std::to_string((r * 7 + c * 3 + section) % 10) + ", ";
        }
        s += TF::create_key<std::string>("map_layer_" + std::to_string(section++), grid + "\r\n");
    }
    s += TF::create_key<int>("target_jelly", 40) + TF::create_key<std::string>("magic_gaming", "hammer,bomb");
    return s;
}

void BM_KeySavedState(benchmark::State& st) {
    const std::string text = saved_state();
    for (auto _ : st) {
        benchmark::DoNotOptimize(TF::key(text, "_mmm_sss_item_xxx_1201"));   // near the start
        benchmark::DoNotOptimize(TF::key(text, "beforebombbomb_csb"));      // at the end
        benchmark::DoNotOptimize(TF::key(text, "_mmm_sss_item_xxx_9999"));  // missing
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 3 * text.size());
    st.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_KeySavedState);

void BM_KeyLevelText(benchmark::State& st) {
    const std::string text = level_text();
    for (auto _ : st) {
        benchmark::DoNotOptimize(TF::key(text, "row"));
        benchmark::DoNotOptimize(TF::key(text, "target_jelly"));  // at the end
        benchmark::DoNotOptimize(TF::key(text, "help"));          // missing
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 3 * text.size());
    st.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_KeyLevelText);

void BM_KeyFormatGrid(benchmark::State& st) {
    const std::string text = level_text();
    for (auto _ : st) benchmark::DoNotOptimize(TF::key_format(text, "map_layer_40"));
}
BENCHMARK(BM_KeyFormatGrid);

}  // namespace
