#pragma once
// What the protocol tests share: elapsed time, the lines of a transcript,
// waiting for a line, the fields of a line and the legality of moves.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/engine_process.h"

namespace tarnwick::test {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// The non-empty lines of an engine's output.
std::vector<std::string> linesOf(const std::string& output);

// How often `word` occurs in `text`.
int countOf(const std::string& text, const std::string& word);

// The whole line that holds `marker`, found from offset `from` on, once the
// line has ended; empty when the engine never wrote it.
std::string lineWith(EngineProcess& engine, const std::string& marker, std::size_t from = 0);

// Sends "uci" and waits for its "uciok", which comes after start-up.
void startUci(EngineProcess& engine);

// The number after the blank-separated word `word` in `line`.
std::optional<long long> numberAfter(std::string_view line, std::string_view word);

// The moves of a "bestmove <move> [ponder <reply>]" line: "<move>" or
// "<move> <reply>"; empty for any other line.
std::string answeredMoves(const std::string& bestmoveLine);
// The move to play alone.
std::string playedMove(const std::string& bestmoveLine);

// Whether the moves, in coordinate text, can be played one after the other
// from the position of `start` (a "position" command without moves).
bool legalLine(const std::string& start, const std::string& moves);

}  // namespace tarnwick::test
