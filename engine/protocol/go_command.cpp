#include "protocol/go_command.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "protocol/go_parameters.h"
#include "protocol/own_move.h"
#include "protocol/perft_command.h"
#include "search/root_iteration.h"
#include "search/root_preparation.h"
#include "search/time_budget.h"
#include "state/move_text.h"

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
    limits.bookAllowed = false;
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

namespace {

// The side to move's clock, when the command gives it.
std::optional<Clock> sideToMoveClock(const Engine& engine, const GoParameters& go) {
    const bool white = engine.pos.sideToMove == White;
    const std::optional<std::int64_t>& remaining = white ? go.wtime : go.btime;
    if (!remaining) return std::nullopt;
    const std::optional<std::int64_t>& increment = white ? go.winc : go.binc;
    const std::int64_t togo = go.movestogo.value_or(0);
    return Clock{*remaining, increment.value_or(0),
                 static_cast<std::int32_t>(std::clamp<std::int64_t>(togo, 0, 1000))};
}

// "go depth", "go nodes" and "go mate": searches that want a search, not a
// book move, and no time limit.
SearchLimits limitsOfCount(const GoParameters& go, platform::LineChannel& channel) {
    SearchLimits limits;
    limits.timed = false;
    limits.bookAllowed = false;
    std::int64_t depth = LastIterationDepth;
    if (go.depth) depth = *go.depth;
    if (go.mate) depth = 2 * std::max<std::int64_t>(*go.mate, 1);
    if (depth < FirstIterationDepth || depth > LastIterationDepth) {
        depth = std::clamp<std::int64_t>(depth, FirstIterationDepth, LastIterationDepth);
        channel.writeLine("info string searching to depth " + std::to_string(depth));
    }
    limits.lastDepth = static_cast<int>(depth);
    if (go.nodes)
        limits.nodeLimit = static_cast<std::uint64_t>(std::max<std::int64_t>(*go.nodes, 1));
    return limits;
}

// "go infinite" and a bare "go": searched until "stop", which then answers
// with the best move found; "isready" is answered meanwhile.
void analyse(Engine& engine, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    if (!protocol.rootPrepared) {
        channel.writeLine("info string go needs a position command first");
        return;
    }
    if (engine.pos.lastRootIndex != NoLegalRootMove) {
        runSearch(engine, SearchLimits{.timed = false, .multiPv = protocol.multiPv});
    }
    protocol.goUnanswered = true;
}

// "go searchmoves ...": only the root moves named are searched, in the
// order root preparation gave them, and the book, which knows nothing of the
// choice, stays silent. A move that is not legal here is told and left out;
// with none left every move is searched.
void keepSearchMoves(Engine& engine, const std::vector<std::string>& wanted,
                     platform::LineChannel& channel) {
    PositionState& p = engine.pos;
    if (!engine.protocol.rootPrepared || p.lastRootIndex == NoLegalRootMove) return;
    std::vector<std::string> legal;
    for (long i = 0; i <= p.lastRootIndex; ++i) legal.push_back(coordinateText(p.Moves[i]));
    for (const std::string& move : wanted) {
        if (std::find(legal.begin(), legal.end(), move) == legal.end())
            channel.writeLine("info string searchmoves: " + move + " is not legal here; left out");
    }
    long kept = 0;
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        const std::string& move = legal[static_cast<std::size_t>(i)];
        if (std::find(wanted.begin(), wanted.end(), move) != wanted.end()) p.Moves[kept++] = p.Moves[i];
    }
    if (kept == 0) {
        channel.writeLine("info string searchmoves names no legal move; searching every move");
        return;
    }
    p.lastRootIndex = static_cast<std::int16_t>(kept - 1);
    p.bestMoveIndex = 0;
    engine.search.halfRootMoves = static_cast<std::int16_t>(p.lastRootIndex / 2);
    engine.protocol.bookMoveText.clear();
}

// "go ponder ...": the limits of the same "go" without "ponder" take effect
// at "ponderhit"; a "go ponder" without any searches until "stop".
void startPondering(Engine& engine, const GoParameters& go, platform::LineChannel& channel) {
    for (const std::string& note : go.ignored) channel.writeLine("info string " + note);
    SearchLimits limits{.timed = false};
    if (go.movetime) {
        limits = SearchLimits{};
        limits.seconds =
            static_cast<double>(std::max<std::int64_t>(*go.movetime, 0)) / MillisPerSecond;
    } else if (go.depth || go.nodes || go.mate) {
        limits = limitsOfCount(go, channel);
    } else if (std::optional<Clock> clock = sideToMoveClock(engine, go); clock && !go.infinite) {
        limits.timed = true;
        limits.seconds = static_cast<double>(moveBudgetMs(*clock)) / MillisPerSecond;
        limits.singleMoveAtOnce = true;
    }
    ponderOwnMove(engine, channel, limits);
}

}  // namespace

// "go movetime" answers by itself as it always has. The other forms are read
// word by word: a clock, a depth, a node count or a mate distance search and
// answer by themselves; "go infinite" and a bare "go" search until "stop";
// any other "go" waits for "stop", which answers with the best move of root
// preparation.
CommandResult handleGo(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    if (line.starts_with("go perft")) {
        // Perft lists its moves where the root list was.
        engine.protocol.rootPrepared = false;
        runPerftCommand(engine, line, channel);
        return KeepReading;
    }
    const GoParameters go = parseGoParameters(line);
    if (go.searchMovesGiven) keepSearchMoves(engine, go.searchMoves, channel);
    if (go.ponder) {
        startPondering(engine, go, channel);
        return KeepReading;
    }
    if (line.starts_with("go movetime")) {
        startTimedSearch(engine, line, channel);
        return KeepReading;
    }
    if (line.starts_with(DepthWord)) {
        startDepthSearch(engine, line, channel);
        return KeepReading;
    }
    for (const std::string& note : go.ignored) channel.writeLine("info string " + note);
    if (go.infinite) engine.protocol.timeLimitSeconds = InfiniteSeconds;
    if (go.movetime) {
        SearchLimits limits;
        limits.seconds =
            static_cast<double>(std::max<std::int64_t>(*go.movetime, 0)) / MillisPerSecond;
        playOwnMove(engine, channel, limits);
    } else if (go.depth || go.nodes || go.mate) {
        playOwnMove(engine, channel, limitsOfCount(go, channel));
    } else if (std::optional<Clock> clock = sideToMoveClock(engine, go); clock && !go.infinite) {
        SearchLimits limits;
        limits.seconds = static_cast<double>(moveBudgetMs(*clock)) / MillisPerSecond;
        limits.singleMoveAtOnce = true;
        playOwnMove(engine, channel, limits);
    } else if (go.infinite || line.find_first_not_of(" \t", 2) == std::string_view::npos) {
        analyse(engine, channel);
    } else {
        engine.protocol.goUnanswered = engine.protocol.rootPrepared;
    }
    return KeepReading;
}

}  // namespace tarnwick
