#include "protocol/go_command.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/timer.h"
#include "protocol/command_text.h"
#include "protocol/go_parameters.h"
#include "protocol/own_move.h"
#include "protocol/perft_command.h"
#include "search/root_iteration.h"
#include "search/root_preparation.h"
#include "search/time_budget.h"
#include "state/move_text.h"

namespace tarnwick {

namespace {

constexpr double MillisPerSecond = 1000;

// The side to move's clock, when the command gives it.
std::optional<Clock> sideToMoveClock(const GoParameters& go, int sideToMove,
                                     std::int64_t overheadMs) {
    const bool white = sideToMove == White;
    const std::optional<std::int64_t>& remaining = white ? go.wtime : go.btime;
    if (!remaining) return std::nullopt;
    const std::optional<std::int64_t>& increment = white ? go.winc : go.binc;
    return Clock{.remainingMs = *remaining,
                 .incrementMs = increment.value_or(0),
                 .movesToGo = static_cast<std::int32_t>(go.movestogo.value_or(0)),
                 .overheadMs = overheadMs};
}

// The interface's clock runs from the moment the "go" arrived (with a
// "position" sent in the same write, from that one): whatever the engine
// does from there, reading the moves, preparing the root, waiting for a
// processor, comes off the time of the move.
double clockStart(const ProtocolState& protocol) {
    const double now = platform::secondsNow();
    const double arrived = protocol.commandSeconds;
    return arrived > 0 && arrived <= now ? arrived : now;
}

// The root list of the position, prepared once a "go" asks for it. A move
// on the clock prepares it within the move's time, and searches for what is
// left; with nothing left, the preparation's first choice is the answer.
void prepareWaitingRoot(Engine& engine, SearchLimits* ownMove) {
    ProtocolState& protocol = engine.protocol;
    if (!protocol.rootPrepared || !protocol.rootListPending) return;
    protocol.rootListPending = false;
    if (ownMove == nullptr || !ownMove->timed) {
        prepareRoot(engine);
        return;
    }
    const double deadline = clockStart(protocol) + ownMove->seconds;
    prepareRootWithin(engine, deadline);
    ownMove->seconds = std::max(deadline - platform::secondsNow(), 0.0);
}

// "go infinite" and a bare "go": searched until "stop", which then answers
// with the best move found; "isready" is answered meanwhile.
void analyse(Engine& engine, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    if (!protocol.rootPrepared) {
        answerWithoutPosition(engine, channel);
        return;
    }
    searchUntilStopped(engine);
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
        if (std::find(wanted.begin(), wanted.end(), move) != wanted.end())
            p.Moves[kept++] = p.Moves[i];
    }
    if (kept == 0) {
        channel.writeLine("info string searchmoves names no legal move; searching every move");
        return;
    }
    keepFirstRootMoves(engine, kept);
    engine.protocol.bookMoveText.clear();
}

// "go ponder ...": the limits of the same "go" without "ponder" take effect
// at "ponderhit", the budget counted from there; a "go ponder" without any
// limit, or with "infinite", searches until "stop".
void startPondering(Engine& engine, const GoParameters& go, platform::LineChannel& channel) {
    const bool anyLimit = go.movetime || go.depth || go.nodes || go.mate ||
                          (engine.pos.sideToMove == White ? go.wtime : go.btime).has_value();
    SearchLimits limits{.timed = false};
    if (anyLimit && !go.infinite)
        limits = limitsOfGo(go, engine.pos.sideToMove, engine.protocol.moveOverheadMs);
    ponderOwnMove(engine, channel, limits);
}

}  // namespace

bool analysisWaiting(const ProtocolState& protocol) {
    return protocol.goUnanswered && !protocol.ponderWaiting && protocol.rootPrepared;
}

void resumeAnalysis(Engine& engine, platform::LineChannel& channel) {
    if (!analysisWaiting(engine.protocol) || channel.inputPending()) return;
    searchUntilStopped(engine);
}

SearchLimits limitsOfGo(const GoParameters& go, int sideToMove, std::int64_t overheadMs) {
    SearchLimits limits;
    const bool counted = go.depth || go.nodes || go.mate;
    // Asked for a depth or a count, the interface wants a search, not the book.
    limits.bookAllowed = !counted;
    if (go.depth) limits.lastDepth = static_cast<int>(*go.depth);
    if (go.mate) limits.lastDepth = static_cast<int>(std::min<std::int64_t>(2 * *go.mate, 32));
    if (go.nodes) limits.nodeLimit = static_cast<std::uint64_t>(*go.nodes);
    if (go.movetime) {
        // The fraction counts: "go movetime 999" thinks 0.999 seconds.
        limits.seconds = static_cast<double>(*go.movetime) / MillisPerSecond;
    } else if (std::optional<Clock> clock = sideToMoveClock(go, sideToMove, overheadMs)) {
        limits.seconds = static_cast<double>(moveBudgetMs(*clock)) / MillisPerSecond;
        limits.singleMoveAtOnce = true;
    } else if (counted) {
        limits.timed = false;
    } else {
        limits.seconds = DefaultSearchSeconds;
    }
    return limits;
}

// "go perft" counts; "go infinite" and a bare "go" analyse until "stop";
// every other "go" searches and answers by itself.
CommandResult handleGo(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    const std::vector<std::string_view> words = commandWords(line);
    if (words.size() > 1 && words[1] == "perft") {
        // A count replaces whatever "go" waited: a pending analysis ends
        // without a move, as a new position ends it.
        protocol.goUnanswered = false;
        protocol.ponderWaiting = false;
        if (!protocol.positionRefusal.empty()) {
            channel.writeLine("info string go perft has no position: " + protocol.positionRefusal);
            return KeepReading;
        }
        // Where "go" would answer "bestmove 0000", there is nothing to count.
        if (protocol.positionUsedUp) {
            channel.writeLine("info string go perft needs a position command first");
            return KeepReading;
        }
        // Perft lists its moves where the root list is and plays them on the
        // board: the position and its prepared root list are put back
        // afterwards, so that a later "go" searches them as if no count had
        // run.
        const auto position = std::make_unique<const PositionState>(engine.pos);
        runPerftCommand(engine, line, channel);
        engine.pos = *position;
        return KeepReading;
    }
    const GoParameters go = parseGoParameters(line);
    for (const std::string& note : go.notes) channel.writeLine("info string " + note);
    const bool ownMove = !go.ponder && !go.infinite && !go.bare;
    SearchLimits limits = limitsOfGo(go, engine.pos.sideToMove, protocol.moveOverheadMs);
    prepareWaitingRoot(engine, ownMove ? &limits : nullptr);
    if (go.searchMovesGiven) keepSearchMoves(engine, go.searchMoves, channel);
    if (go.ponder) {
        startPondering(engine, go, channel);
        return KeepReading;
    }
    if (go.infinite || go.bare) {
        analyse(engine, channel);
        return KeepReading;
    }
    playOwnMove(engine, channel, limits);
    return KeepReading;
}

}  // namespace tarnwick
