#pragma once
// State of the command loop.

#include <cstdint>
#include <string>

#include "search/strength_level.h"
#include "search/time_budget.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

namespace platform {
class LineChannel;
}

struct ProtocolState {
    std::int16_t ownBook = 0;  // 1 = answer from the book when it can
    std::string bookMoveText;  // move text the book offered, empty if none
    // The game position was used up: the engine's move was played on it, or
    // bench searched over it. Until the next "position" neither "go" nor
    // "go perft" has a position to work on.
    bool positionUsedUp = false;
    bool tablesReady = false;  // start-up has filled every table ("uci" came)
    int multiPv = 1;           // "MultiPV": root lines reported after each iteration
    // "Ponder": the interface lets the engine think on the opponent's time
    // after its own move. "go ponder" works either way, and the use of the
    // clock is the same.
    bool ponderAllowed = false;
    // "Move Overhead": milliseconds kept back on every clock move for the
    // interface and the pipes.
    int moveOverheadMs = static_cast<int>(DefaultMoveOverheadMs);
    // "UCI_AnalyseMode": an interface analyses; no book, every search
    // reports its lines, and the strength level stays out of it.
    bool analyseMode = false;
    // "UCI_LimitStrength" and "UCI_Elo": a weaker opponent for a person.
    StrengthLevel level;
    // A "go ponder" whose search ended before "ponderhit" or "stop": either
    // answers with the move found (or, when the book knows the position,
    // "ponderhit" with the book's move).
    bool ponderWaiting = false;
    bool ponderBookAnswer = false;  // the waiting "go ponder" is answered from the book
    // A "go" that starts no search of its own ("go infinite", "go wtime" ...)
    // waits for "stop" to be answered.
    bool goUnanswered = false;
    // A game position stands for "go": set by "position", cleared once a
    // move of the engine is played on the game.
    bool rootPrepared = false;
    // Its root list is still to be prepared: that waits for the "go", whose
    // clock then bounds it (see protocol/go_command.cpp).
    bool rootListPending = false;
    // Why the last "position" command left no position to play from (its
    // start was refused); empty when a position stands or none was asked for.
    std::string positionRefusal;
    // When the command being handled had arrived (timer seconds), 0 when it
    // did not come through the command loop: a clock runs from there.
    double commandSeconds = 0;
    // The interface while the command loop runs (null otherwise), so that the
    // search can peek for commands and write its info lines.
    platform::LineChannel* channel = nullptr;
};

}  // namespace tarnwick
