#pragma once
// The engine's answer to "go movetime", once timeLimitSeconds is set.

#include "engine.h"
#include "platform/line_channel.h"

namespace tarnwick {

// Finds the move (from the book or by searching), announces it as "bestmove",
// plays it on the game and thinks on the opponent's time until the next
// command waits.
void playOwnMove(Engine& engine, platform::LineChannel& channel);

}  // namespace tarnwick
