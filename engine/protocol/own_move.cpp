#include "protocol/own_move.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "book/book.h"
#include "platform/timer.h"
#include "search/ponder.h"
#include "search/root_preparation.h"
#include "search/search_report.h"
#include "search/strength.h"
#include "state/legal_moves.h"
#include "state/make_move.h"
#include "state/move_text.h"
#include "state/side_to_move.h"

namespace tarnwick {

namespace {

// The game record keeps 9 bytes of a move: everything but the spare.
constexpr std::size_t RecordBytes = offsetof(MoveRecord, spare);

}  // namespace

std::string bestMoveLine(const Engine& engine) {
    const PositionState& p = engine.pos;
    if (p.lastRootIndex == NoLegalRootMove) return "bestmove 0000";
    return "bestmove " + coordinateText(p.Moves[p.bestMoveIndex]);
}

std::string ponderSuffix(Engine& engine, const MoveRecord& played) {
    PositionState& p = engine.pos;
    const std::string& line = engine.search.bestLine;
    const std::string playedText = coordinateText(played) + " ";
    if (!line.starts_with(playedText)) return "";
    const std::size_t from = playedText.size();
    const std::string reply = line.substr(from, line.find(' ', from) - from);
    // The reply must be legal in the game position after the move: the
    // table that the line comes from may hold a stranger's move.
    const std::int16_t side = p.sideToMove;
    const MoveRecord lastMove = p.Moves[LastGameMove];
    p.sideToMove = played.moving < BlackPawn ? Black : White;
    std::memcpy(&p.Moves[LastGameMove], &played, RecordBytes);
    const std::vector<MoveRecord> legal = legalMoves(engine);
    p.sideToMove = side;
    p.Moves[LastGameMove] = lastMove;
    const bool known = std::any_of(legal.begin(), legal.end(),
                                   [&](const MoveRecord& m) { return coordinateText(m) == reply; });
    return known ? " ponder " + reply : "";
}

void applyBestMoveToGame(Engine& engine) {
    PositionState& p = engine.pos;
    const std::int16_t change = applyGameMove(engine, p.bestMoveIndex);
    const auto whiteChange = static_cast<std::int16_t>(p.sideToMove * change);
    p.PlyState[0].score = static_cast<std::int16_t>(p.PlyState[0].score + whiteChange);
}

void answerWithoutPosition(Engine& engine, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    protocol.goUnanswered = false;
    channel.writeLine(protocol.positionRefusal.empty()
                          ? "info string go needs a position command first"
                          : "info string go has no position: " + protocol.positionRefusal);
    channel.writeLine("bestmove 0000");
}

namespace {

// Whether a "go" can be answered: the tables and a prepared position are
// there. Whatever "go" waited before is replaced by this one.
bool readyForGo(Engine& engine, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    protocol.goUnanswered = false;
    protocol.ponderWaiting = false;
    if (!protocol.tablesReady) {
        channel.writeLine("info string go needs uci first");
        return false;
    }
    if (!protocol.rootPrepared) {
        answerWithoutPosition(engine, channel);
        return false;
    }
    return true;
}

void answerNoLegalMove(Engine& engine, platform::LineChannel& channel) {
    channel.writeLine(bestMoveLine(engine));
}

// The opening book answers at once when it has a move for the position.
bool bookMoveChosen(Engine& engine, bool bookAllowed) {
    const ProtocolState& protocol = engine.protocol;
    if (!bookAllowed || protocol.analyseMode || protocol.bookMoveText.empty() ||
        protocol.ownBook <= 0)
        return false;
    const long bookMove = chooseBookMove(engine);
    if (bookMove < 0) return false;
    engine.pos.bestMoveIndex = static_cast<std::int16_t>(bookMove);
    return true;
}

// The level that the interface asked for; the full strength has no limits,
// and neither has an analysis, where no move is played.
bool levelApplies(const Engine& engine) {
    return engine.protocol.level.limited && !engine.protocol.analyseMode;
}

LevelSettings chosenLevel(const Engine& engine) {
    return levelApplies(engine) ? levelSettings(engine.protocol.level.elo) : LevelSettings{};
}

// Otherwise the search does, with the interface's options. A limited
// strength searches less and then makes its own choice among the root moves;
// the info lines show what was searched, and the last one the move played.
void searchForMove(Engine& engine, const SearchLimits& limits) {
    StrengthLevel& strength = engine.protocol.level;
    const LevelSettings level = chosenLevel(engine);
    SearchLimits withOptions = limitedToLevel(limits, level);
    withOptions.multiPv = engine.protocol.multiPv;
    withOptions.reportEveryDepth = engine.protocol.analyseMode;
    engine.search.nodeLimit = withOptions.nodeLimit;
    runSearch(engine, withOptions);
    engine.search.nodeLimit = 0;
    if (levelApplies(engine)) {
        if (strength.random == 0) strength.random = platform::clockSeed();
        chooseLevelMove(engine, level, strength.random);
    }
    settleFinalReport(engine);
}

// Moves[bestMoveIndex] is announced, with the final counts of a search
// and the reply to ponder on, and played on the game; then, when the
// interface allows pondering, the engine thinks on the opponent's time until
// the next command waits. Otherwise it stays idle: a person thinking over a
// move, or an opponent on the same machine, keeps the processor.
void answerWithBestMove(Engine& engine, platform::LineChannel& channel) {
    PositionState& p = engine.pos;
    ProtocolState& protocol = engine.protocol;
    const std::string last = finalInfoLine(engine);
    if (!last.empty()) channel.writeLine(last);
    const std::string answer = bestMoveLine(engine);
    const MoveRecord played = p.Moves[p.bestMoveIndex];
    applyBestMoveToGame(engine);
    channel.writeLine(answer + ponderSuffix(engine, played));
    const SideToMoveTurn turn(p);
    protocol.positionUsedUp = true;
    protocol.rootPrepared = false;
    std::memcpy(&p.Moves[LastGameMove], &played, RecordBytes);
    // A command already waiting (the opponent's move, at a fast clock) would
    // only wait longer behind the preparation of a position it replaces.
    if (protocol.ponderAllowed && !channel.inputPending()) {
        prepareRoot(engine);
        if (p.lastRootIndex != NoLegalRootMove) ponder(engine);
    }
}

}  // namespace

void playOwnMove(Engine& engine, platform::LineChannel& channel, const SearchLimits& limits) {
    if (!readyForGo(engine, channel)) return;
    if (engine.pos.lastRootIndex == NoLegalRootMove) {
        answerNoLegalMove(engine, channel);
        return;
    }
    // A clock with no time left, or one that ran out while the root was
    // prepared, takes the preparation's first choice at once: a search,
    // however short, would come on top. So does a clock move with less time
    // than a tick of the clock that the search's deadline test reads, which
    // would see its deadline up to a tick late.
    const bool clockTooShort =
        limits.singleMoveAtOnce && limits.seconds < platform::coarseClockTick();
    const bool noTimeLeft =
        limits.timed && (limits.seconds <= 0 || engine.search.rootListCut || clockTooShort);
    if (!bookMoveChosen(engine, limits.bookAllowed) && !noTimeLeft) searchForMove(engine, limits);
    answerWithBestMove(engine, channel);
}

void searchUntilStopped(Engine& engine) {
    if (engine.pos.lastRootIndex == NoLegalRootMove) return;
    searchForMove(engine, SearchLimits{.timed = false});
}

void ponderOwnMove(Engine& engine, platform::LineChannel& channel, const SearchLimits& hitLimits) {
    if (!readyForGo(engine, channel)) return;
    ProtocolState& protocol = engine.protocol;
    SearchState& s = engine.search;
    const bool bookKnowsIt = hitLimits.bookAllowed && !protocol.analyseMode &&
                             !protocol.bookMoveText.empty() && protocol.ownBook > 0;
    // Without a legal move, or with the book's answer ready, there is nothing
    // to search: the "go" waits.
    if (engine.pos.lastRootIndex != NoLegalRootMove && !bookKnowsIt) {
        s.ponderPending = true;
        s.ponderHitSeconds = thinkingSeconds(engine, hitLimits);
        // The level's nodes count from the start of the pondering.
        s.ponderHitNodeLimit = limitedToLevel(hitLimits, chosenLevel(engine)).nodeLimit;
        SearchLimits pondering = hitLimits;
        pondering.timed = false;
        pondering.nodeLimit = 0;
        pondering.singleMoveAtOnce = false;
        searchForMove(engine, pondering);
        const bool hit = !s.ponderPending;
        s.ponderPending = false;
        if (hit) {
            answerWithBestMove(engine, channel);
            return;
        }
    }
    protocol.goUnanswered = true;
    protocol.ponderWaiting = true;
    protocol.ponderBookAnswer = bookKnowsIt;
}

void answerPonderHit(Engine& engine, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    if (!protocol.ponderWaiting) return;
    protocol.ponderWaiting = false;
    protocol.goUnanswered = false;
    if (engine.pos.lastRootIndex == NoLegalRootMove) {
        answerNoLegalMove(engine, channel);
        return;
    }
    bookMoveChosen(engine, protocol.ponderBookAnswer);
    answerWithBestMove(engine, channel);
}

}  // namespace tarnwick
