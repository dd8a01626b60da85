// Memory of the hash tables by "Hash" megabytes: the resident set size that
// a resize adds, next to the bytes the three tables hold. The tables come
// zeroed from the system, so right after a resize only table A (a third) is
// touched; the rest grows as the search writes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "search/table_size.h"

namespace {

// Resident set size of this process in bytes, from /proc.
double residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

void resizeTables(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh engine holds the default tables; release them first so
        // that only the resized ones are counted.
        auto engine = tarnwick::makeEngine();
        tarnwick::HashTable().swap(engine->hash.HashTableA);
        tarnwick::HashTable().swap(engine->hash.HashTableB);
        tarnwick::QsTableVector().swap(engine->hash.QsTable);
        const double before = residentBytes();
        state.ResumeTiming();
        tarnwick::resizeHashTables(engine->hash, megabytes);
        state.PauseTiming();
        grown = residentBytes() - before;
        benchmark::DoNotOptimize(engine->hash.hashSlots);
        engine.reset();
        state.ResumeTiming();
    }
    const double entries = static_cast<double>(tarnwick::slotsForMegabytes(megabytes)) + 2;
    state.counters["table_MiB"] =
        entries * (2 * sizeof(tarnwick::HashEntry) + sizeof(tarnwick::QsEntry)) / (1 << 20);
    state.counters["rss_growth_MiB"] = grown / (1 << 20);
}

}  // namespace

BENCHMARK(resizeTables)->Arg(2)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Every table is then mapped afresh and returned whole when freed, so the
    // resident set shows each resize by itself (the allocator would otherwise
    // raise the threshold and reuse freed pages).
    mallopt(M_MMAP_THRESHOLD, 1 << 17);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
