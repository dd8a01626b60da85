#include "protocol/go_command.h"

#include <cctype>
#include <limits>
#include <string>

#include "platform/process.h"
#include "protocol/own_move.h"
#include "protocol/perft_command.h"
#include "search/root_iteration.h"

namespace tarnwick {

namespace {

// Where the millisecond count begins in "go movetime N", and how far it may run.
constexpr std::size_t MovetimeFieldStart = 12;
constexpr std::size_t MovetimeFieldLength = 15;
// "go infinite" thinks until "stop"; this many seconds stands for never.
constexpr double InfiniteSeconds = 500000000;
constexpr double MillisPerSecond = 1000;
constexpr std::string_view DepthWord = "go depth";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::optional<long long> leadingInteger(std::string_view field) {
    while (!field.empty() && isBlank(field.front())) field.remove_prefix(1);
    bool negative = !field.empty() && field.front() == '-';
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
    long long value = 0;
    std::size_t digits = 0;
    // The field holds at most 15 characters, so the value cannot overflow.
    while (digits < field.size() && std::isdigit(static_cast<unsigned char>(field[digits]))) {
        value = value * 10 + (field[digits] - '0');
        ++digits;
    }
    if (digits == 0 || (digits < field.size() && !isBlank(field[digits]))) return std::nullopt;
    return negative ? -value : value;
}

void startTimedSearch(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    std::optional<Movetime> movetime = parseMovetime(line);
    if (!movetime) {
        channel.writeLine("info string go movetime wants a number of milliseconds");
        return;
    }
    if (movetime->clamped) {
        channel.writeLine("info string movetime out of range, using " +
                          std::to_string(movetime->millis));
    }
    // The fraction counts: "go movetime 999" thinks 0.999 seconds.
    engine.protocol.timeLimitSeconds = movetime->millis / MillisPerSecond;
    SearchLimits limits;
    limits.seconds = engine.protocol.timeLimitSeconds;
    playOwnMove(engine, channel, limits);
}

void startDepthSearch(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    std::optional<int> depth = parseGoDepth(line);
    if (!depth) {
        channel.writeLine("info string go depth wants a depth from " +
                          std::to_string(FirstIterationDepth) + " to " +
                          std::to_string(LastIterationDepth));
        return;
    }
    SearchLimits limits;
    limits.timed = false;
    limits.lastDepth = *depth;
    playOwnMove(engine, channel, limits);
}

}  // namespace

std::optional<Movetime> parseMovetime(std::string_view line) {
    if (line.size() <= MovetimeFieldStart) return std::nullopt;
    std::optional<long long> value =
        leadingInteger(line.substr(MovetimeFieldStart, MovetimeFieldLength));
    if (!value) return std::nullopt;
    constexpr long long most = std::numeric_limits<std::int32_t>::max();
    if (*value < 0) return Movetime{0, true};
    if (*value > most) return Movetime{static_cast<std::int32_t>(most), true};
    return Movetime{static_cast<std::int32_t>(*value), false};
}

std::optional<int> parseGoDepth(std::string_view line) {
    if (!line.starts_with(DepthWord)) return std::nullopt;
    std::string_view field = line.substr(DepthWord.size());
    if (field.empty() || !isBlank(field.front())) return std::nullopt;
    std::optional<long long> value = leadingInteger(field.substr(0, MovetimeFieldLength));
    if (!value || *value < FirstIterationDepth || *value > LastIterationDepth) return std::nullopt;
    return static_cast<int>(*value);
}

// "go movetime" and "go depth" search and answer by themselves. "go
// infinite", "go wtime", "go btime" and any other form wait for "stop",
// which answers with the best move of root preparation.
CommandResult handleGo(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    if (line.starts_with("go ponder")) {
        platform::showUserMessage("ponderGo");
        return endProcessWith(0);
    }
    if (line.starts_with("go perft")) {
        // Perft lists its moves where the root list was.
        engine.protocol.rootPrepared = false;
        runPerftCommand(engine, line, channel);
    } else if (line.starts_with("go movetime")) {
        startTimedSearch(engine, line, channel);
    } else if (line.starts_with(DepthWord)) {
        startDepthSearch(engine, line, channel);
    } else {
        if (line.starts_with("go infinite")) engine.protocol.timeLimitSeconds = InfiniteSeconds;
        engine.protocol.goUnanswered = engine.protocol.rootPrepared;
    }
    return KeepReading;
}

}  // namespace tarnwick
