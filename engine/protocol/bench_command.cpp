// "bench": the search's node signature and speed over the bench positions.

#include "protocol/bench_command.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "protocol/command.h"
#include "protocol/position_reader.h"
#include "protocol/startup.h"
#include "search/root_iteration.h"
#include "search/search_reset.h"

namespace tarnwick {

namespace {

// The time is truncated to whole milliseconds, and the speed is nodes over seconds: 1500000 nodes
// in 0.75 s print as "time 750 nps 2000000". A zero time prints speed 0 rather than dividing by
// it.
std::string figures(const BenchResult& r) {
    const auto millis = static_cast<long long>(r.seconds * 1000.0);
    const auto nps = r.seconds > 0
                         ? static_cast<unsigned long long>(static_cast<double>(r.nodes) / r.seconds)
                         : 0ULL;
    return "nodes " + std::to_string(r.nodes) + " time " + std::to_string(millis) + " nps " +
           std::to_string(nps);
}

constexpr std::string_view BenchWord = "bench";

// "bench" alone searches to BenchDepth; "bench <n>" to depth n (2..32).
std::optional<int> benchDepth(std::string_view line) {
    // Only the length of the command word is skipped, not checked. Both callers pass a line whose
    // first word is "bench", and dispatch has already squeezed the blanks out of one that came
    // through it.
    std::string_view field = line.substr(BenchWord.size());
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    // A bare "bench" (or "bench" followed only by blanks) takes the default depth.
    if (field.empty()) return BenchDepth;
    int depth = 0;
    // The number must fill the whole field and lie in the iteration range. "12x" and "5 6" leave
    // characters over; "-3" parses but fails the range; a value too large for int gives a
    // from_chars error. Each returns nothing.
    auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), depth);
    if (error != std::errc() || rest != field.data() + field.size() ||
        depth < FirstIterationDepth || depth > LastIterationDepth) {
        return std::nullopt;
    }
    return depth;
}

}  // namespace

BenchResult benchOne(Engine& engine, std::string_view positionCommand, int depth) {
    resetSearchToStartUp(engine);
    setUpGamePosition(engine, positionCommand);
    return benchSearch(engine, depth);
}

// The start-up must succeed before any search. The depth is parsed a second time here only for the
// exit status, because handleBench answers both a good and a refused depth with KeepReading.
int runBenchFromCommandLine(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    const StartUpResult started = startUp(engine);
    if (!started.ok) {
        channel.writeLine("info string " + started.message);
        return EXIT_FAILURE;
    }
    // A refused depth gets the command's own "info string" answer.
    const bool depthValid = benchDepth(line).has_value();
    handleBench(engine, line, channel);
    return depthValid ? EXIT_SUCCESS : EXIT_FAILURE;
}

CommandResult handleBench(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    // runBenchFromCommandLine calls this directly, past dispatchLine's own needsTables check, so
    // the check is repeated here.
    if (!protocol.tablesReady) {
        channel.writeLine("info string bench needs uci first");
        return KeepReading;
    }
    const std::optional<int> depth = benchDepth(line);
    if (!depth) {
        channel.writeLine("info string bench wants no depth or a depth from " +
                          std::to_string(FirstIterationDepth) + " to " +
                          std::to_string(LastIterationDepth));
        return KeepReading;
    }
    // The total speed is the summed nodes over the summed search seconds. Resetting and setting up
    // each position falls outside benchSearch's time.
    BenchResult total;
    int number = 0;
    for (const BenchPosition& position : benchPositions()) {
        const BenchResult r = benchOne(engine, position.command, *depth);
        total.nodes += r.nodes;
        total.seconds += r.seconds;
        // Positions are numbered from 1 in the order benchPositions() gives them.
        channel.writeLine("bench " + std::to_string(++number) + " " + std::string(position.name) +
                          ": " + figures(r));
    }
    channel.writeLine("bench total: " + figures(total));
    // The game is the last bench position now, its root searched: a "position"
    // must come before the next "go".
    protocol.positionUsedUp = true;
    // Any go, ponder or root-list work waiting from before the bench is forgotten. The bench's own
    // searches have replaced the position it belonged to.
    protocol.goUnanswered = false;
    protocol.ponderWaiting = false;
    protocol.rootPrepared = false;
    protocol.rootListPending = false;
    return KeepReading;
}

}  // namespace tarnwick
