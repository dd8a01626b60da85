#include "protocol/own_move.h"

#include <cstring>

#include "book/book.h"
#include "search/ponder.h"
#include "search/root_preparation.h"
#include "search/search_report.h"
#include "state/make_move.h"
#include "state/move_text.h"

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

void applyBestMoveToGame(Engine& engine) {
    PositionState& p = engine.pos;
    applyGameMove(engine, p.bestMoveIndex);
    p.staticScore = static_cast<std::int16_t>(p.sideToMove * p.staticScore);
    p.PlyState[0].score = static_cast<std::int16_t>(p.PlyState[0].score + p.staticScore);
}

void playOwnMove(Engine& engine, platform::LineChannel& channel, const SearchLimits& limits) {
    PositionState& p = engine.pos;
    ProtocolState& protocol = engine.protocol;
    protocol.goUnanswered = false;
    if (!protocol.tablesReady) {
        channel.writeLine("info string go needs uci first");
        return;
    }
    if (!protocol.rootPrepared) {
        channel.writeLine("info string go needs a position command first");
        return;
    }
    if (p.lastRootIndex == NoLegalRootMove) {
        channel.writeLine(bestMoveLine(engine));
        protocol.moveAnswered = true;
        return;
    }
    // 2. The opening book answers at once when it has a move for the position;
    // 3. otherwise the search does.
    const long bookMove =
        limits.bookAllowed && !protocol.bookMoveText.empty() && protocol.ownBook > 0
            ? chooseBookMove(engine)
            : -1;
    if (bookMove >= 0) {
        p.bestMoveIndex = static_cast<std::int16_t>(bookMove);
    } else {
        engine.search.nodeLimit = limits.nodeLimit;
        runSearch(engine, limits);
        engine.search.nodeLimit = 0;
        const std::string last = finalInfoLine(engine);
        if (!last.empty()) channel.writeLine(last);
    }
    channel.writeLine(bestMoveLine(engine));
    // 4-6. The move is played on the game; the opponent moves next.
    applyBestMoveToGame(engine);
    const std::int16_t mover = p.sideToMove;
    p.sideToMove = static_cast<std::int16_t>(-mover);
    protocol.moveAnswered = true;
    protocol.rootPrepared = false;
    std::memcpy(&p.Moves[LastGameMove], &p.Moves[p.bestMoveIndex], RecordBytes);
    protocol.foregroundSearch = 0;
    // 7-8. Thinking on the opponent's time, until the next command waits.
    prepareRoot(engine);
    if (p.lastRootIndex != NoLegalRootMove) ponder(engine);
    // 9. The loop reads that command next.
    protocol.foregroundSearch = 1;
    p.sideToMove = mover;
}

}  // namespace tarnwick
