#pragma once
// Reading what the engine process wrote: its lines, the line that holds a
// marker, and whether the moves it names can be played.

#include <chrono>
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace tarnwick::test {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// The non-empty lines of `output`, in order.
std::vector<std::string> linesOf(const std::string& output);

// How often `word` occurs in `text`.
int countOf(const std::string& text, const std::string& word);

// The whole line that holds `marker`, found from offset `from` of the output
// on; waits until the line has ended. Empty when the marker never came.
std::string lineWith(EngineProcess& engine, const std::string& marker, std::size_t from = 0);

// The moves of a "bestmove <move> [ponder <reply>]" line: "<move>" or
// "<move> <reply>"; empty for any other line.
std::string answeredMoves(const std::string& bestmoveLine);
// The move to play alone.
std::string playedMove(const std::string& bestmoveLine);

// Whether the moves, in coordinate text, can be played one after the other
// from the position of `start` (a "position" command without moves).
bool legalLine(const std::string& start, const std::string& moves);

}  // namespace tarnwick::test
