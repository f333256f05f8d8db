// How long an id-to-slot lookup takes: the circuit step looks elements up by
// id many thousand times per 10 Hz step, with ids spread up to the millions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "state/id_index.h"

static void BM_IdIndexLookup(benchmark::State& state) {
    IdIndex index;
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= state.range(0); ++i) {
        int32_t id = (i * 7919) % 9900000 + 1;
        index.Set(id, i);
        ids.push_back(id);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Slot(ids[next]));
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_IdIndexLookup)->Arg(500)->Arg(5000);
