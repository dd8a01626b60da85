#pragma once
// The engine's answer to a "go" that searches: the move, its announcement,
// and the thinking on the opponent's time that follows.

#include "engine.h"
#include "platform/line_channel.h"
#include "search/driver.h"

namespace tarnwick {

// Finds the move by searching the prepared root within `limits`, announces
// it as "bestmove", plays it on the game and thinks on the opponent's time
// until a command waits. Without a legal move it answers "bestmove 0000"
// and plays nothing.
void playOwnMove(Engine& engine, platform::LineChannel& channel, const SearchLimits& limits);

// "go infinite" and a bare "go": searches the prepared root (when it has a
// legal move) until input ends the search, with the interface's options and
// strength level as for a timed search, so that "stop" answers with the move
// the level plays. Writes no "bestmove".
void searchUntilStopped(Engine& engine);

// The answer to a "go" when no position stands (none given since "uci", the
// last one refused, or the root list used up by the engine's own move or by
// perft): an "info string" that says why, and "bestmove 0000", so that the
// interface never waits in vain and never gets a move of another position.
void answerWithoutPosition(Engine& engine, platform::LineChannel& channel);

// " ponder <move>" when the principal variation of `played`, the move just
// played on the game, goes on with a reply that is legal after it; else
// empty. Uses the root list as scratch, so it belongs after the search.
std::string ponderSuffix(Engine& engine, const MoveRecord& played);

// "go ponder": searches the prepared root, whose last move is the one
// pondered on, without a deadline and without "bestmove". When the input
// peek takes a "ponderhit" the search goes on within `hitLimits`, the limits
// of the same "go" without "ponder", counted from then, and answers as
// playOwnMove does. A search that ends otherwise ("stop", or its last depth
// or a mate before the hit) leaves the "go" waiting for "stop" or
// "ponderhit".
void ponderOwnMove(Engine& engine, platform::LineChannel& channel, const SearchLimits& hitLimits);

// The answer to a "go ponder" whose search ended before "ponderhit": the
// move it found, or the book's, played as playOwnMove plays it.
void answerPonderHit(Engine& engine, platform::LineChannel& channel);

// Plays Moves[bestMoveIndex] on the game position with its score change.
void applyBestMoveToGame(Engine& engine);

// The "bestmove" line of Moves[bestMoveIndex], or of the null move when the
// root has no legal move.
std::string bestMoveLine(const Engine& engine);

}  // namespace tarnwick
