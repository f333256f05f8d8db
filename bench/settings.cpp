// How long a settings lookup takes on a file of realistic size; loaders call
// it hundreds of times at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "state/settings.h"

static void BM_GetSetting(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i) lines.push_back("Key" + std::to_string(i) + "=" + std::to_string(i));
    ParseSettingsLines(lines);
    for (auto _ : state) benchmark::DoNotOptimize(GetSetting("Key40").ValueInt);
}
BENCHMARK(BM_GetSetting);
