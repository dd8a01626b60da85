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

// Plays Moves[bestMoveIndex] on the game position with its score change.
void applyBestMoveToGame(Engine& engine);

// The "bestmove" line of Moves[bestMoveIndex], or of the null move when the
// root has no legal move.
std::string bestMoveLine(const Engine& engine);

}  // namespace tarnwick
