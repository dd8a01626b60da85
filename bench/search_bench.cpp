// Search speed: nodes per second of fixed-depth searches of a few bench
// positions, each from fresh tables, as the "bench" command runs them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine.h"
#include "protocol/bench_command.h"
#include "protocol/startup.h"

namespace {

std::unique_ptr<tarnwick::Engine> startedEngine() {
    auto engine = tarnwick::makeEngine();
    auto started = tarnwick::startUp(*engine);
    if (!started.ok) {
        std::fprintf(stderr, "start-up failed: %s\n", started.message.c_str());
        std::abort();
    }
    return engine;
}

void runSearch(benchmark::State& state, const char* position, int depth) {
    auto engine = startedEngine();
    std::uint64_t nodes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const tarnwick::BenchResult result = tarnwick::benchOne(*engine, position, depth);
        nodes += result.nodes;
        seconds += result.seconds;
        benchmark::DoNotOptimize(result.nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
    // Nodes per second of the searches alone, without the resets around them.
    state.counters["nps"] = seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
}

// Depths chosen so that each search takes about a second.
void StartPosition(benchmark::State& state) {
    runSearch(state, "position startpos", 6);
}
void CrowdedMiddlegame(benchmark::State& state) {
    runSearch(state,
              "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
              4);
}
void RookEndgame(benchmark::State& state) {
    runSearch(state, "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6);
}

BENCHMARK(StartPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedMiddlegame)->Unit(benchmark::kMillisecond);
BENCHMARK(RookEndgame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
