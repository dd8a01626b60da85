#include "protocol/go_command.h"

#include <cctype>
#include <limits>
#include <string>

#include "platform/process.h"
#include "protocol/own_move.h"
#include "protocol/perft_command.h"

namespace tarnwick {

namespace {

// Where the millisecond count begins in "go movetime N", and how far it may run.
constexpr std::size_t MovetimeFieldStart = 12;
constexpr std::size_t MovetimeFieldLength = 15;
// "go infinite" thinks until "stop"; this many seconds stands for never.
constexpr std::int32_t InfiniteSeconds = 500000000;
constexpr std::int32_t MillisPerSecond = 1000;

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
    engine.protocol.timeLimitSeconds = movetime->millis / MillisPerSecond;
    playOwnMove(engine, channel);
}

}  // namespace

std::optional<Movetime> parseMovetime(std::string_view line) {
    if (line.size() <= MovetimeFieldStart) return std::nullopt;
    std::optional<long long> value =
        leadingInteger(line.substr(MovetimeFieldStart, MovetimeFieldLength));
    if (!value) return std::nullopt;
    constexpr long long most = std::numeric_limits<std::int16_t>::max();
    if (*value < 0) return Movetime{0, true};
    if (*value > most) return Movetime{static_cast<std::int16_t>(most), true};
    return Movetime{static_cast<std::int16_t>(*value), false};
}

// Only "go movetime" makes the engine move by itself; after "go infinite",
// "go wtime", "go btime" and any other form it waits for "stop".
CommandResult handleGo(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    if (line.starts_with("go ponder")) {
        platform::showUserMessage("ponderGo");
        return endProcessWith(0);
    }
    if (line.starts_with("go perft")) {
        runPerftCommand(engine, line, channel);
    } else if (line.starts_with("go movetime")) {
        startTimedSearch(engine, line, channel);
    } else if (line.starts_with("go infinite")) {
        engine.protocol.timeLimitSeconds = InfiniteSeconds;
    }
    return KeepReading;
}

}  // namespace tarnwick
