// Perft speed: leaf nodes per second through the engine's generators, makes
// and legality tests, from the start position and from a middlegame full of
// castling, en passant and promotion chances.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine.h"
#include "protocol/position_reader.h"
#include "protocol/startup.h"
#include "search/perft.h"

namespace {

std::unique_ptr<tarnwick::Engine> engineAt(const char* position) {
    auto engine = tarnwick::makeEngine();
    auto started = tarnwick::startUp(*engine);
    if (!started.ok) {
        std::fprintf(stderr, "start-up failed: %s\n", started.message.c_str());
        std::abort();
    }
    tarnwick::setUpGamePosition(*engine, position);
    return engine;
}

void runPerft(benchmark::State& state, const char* position, int depth) {
    auto engine = engineAt(position);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = tarnwick::perft(*engine, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nps"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                               benchmark::Counter::kIsRate);
}

void StartPositionDepth5(benchmark::State& state) {
    runPerft(state, "position startpos", 5);
}
void MiddlegameDepth4(benchmark::State& state) {
    runPerft(state,
             "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             4);
}

BENCHMARK(StartPositionDepth5)->Unit(benchmark::kMillisecond);
BENCHMARK(MiddlegameDepth4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
