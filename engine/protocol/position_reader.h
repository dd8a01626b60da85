#pragma once
// The game position of a "position" command: the start position or a FEN,
// then the listed moves applied one by one as game moves, each position's
// search key written into the game record.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick {

// Rebuilds the game from a "position" line ("position startpos moves e2e4
// e7e5", "position fen <fields> moves ..."). Afterwards sideToMove is the side
// to move and Moves[-1] the last move (all zero without one, or the double
// step that a FEN's en passant square implies). Input is checked: a FEN that
// cannot be read leaves no position (positionRefusal says why; the board
// holds the start position, which is not to be played from), and reading
// stops at the first move that is malformed or illegal, the moves before it
// staying applied; a "go" on the same line ends the move list. Returns the
// "info string" lines that say what was refused; none when all was applied.
std::vector<std::string> setUpGamePosition(Engine& engine, std::string_view line);

// Where the word "go" (in any case) begins in the first line of a position
// command: the move list ends there, and the rest is a "go" command to answer
// at once. npos when the line holds none.
std::size_t goCommandStart(std::string_view line);

struct MovesApplied {
    int count = 0;
    std::string refusal;  // the "info string" line for a refused move, else empty
};

// Applies coordinate moves ("e2e4", "e7e8q", "e1g1") to the game position,
// firstMover moving first, while each is a legal move; sideToMove is left at
// the side that made the last move applied.
MovesApplied applyGameMoves(Engine& engine, std::span<const std::string_view> texts,
                            int firstMover);

}  // namespace tarnwick
