#include "protocol/command.h"
#include "protocol/own_move.h"
#include "search/search_report.h"

namespace tarnwick {

CommandResult handleStop(Engine& engine, std::string_view, platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    // Only a "go" that is still waiting gets an answer, so a move is never
    // played on the game twice; the interface's stop after an answered "go"
    // needs no second answer.
    if (!protocol.goUnanswered) return KeepReading;
    protocol.goUnanswered = false;
    // The answer comes from the root list prepared for the game position and
    // from nothing else (perft, for one, lists its moves in the same place).
    if (!protocol.rootPrepared) return KeepReading;
    protocol.ponderWaiting = false;
    // The best move that root preparation ranked first; nothing is played
    // when there is none.
    // A search that ran since the position came ("go infinite") shows its
    // final counts first.
    const std::string last = finalInfoLine(engine);
    if (!last.empty()) channel.writeLine(last);
    const std::string answer = bestMoveLine(engine);
    std::string ponder;
    if (engine.pos.lastRootIndex >= 0) {
        const MoveRecord played = engine.pos.Moves[engine.pos.bestMoveIndex];
        applyBestMoveToGame(engine);
        protocol.rootPrepared = false;
        protocol.rootListPending = false;
        protocol.positionUsedUp = true;
        ponder = ponderSuffix(engine, played);
    }
    channel.writeLine(answer + ponder);
    return KeepReading;
}

}  // namespace tarnwick
