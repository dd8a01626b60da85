#pragma once
// The exact legal moves of the game position, for checking moves that arrive
// from outside and for testing the engine's own move machinery.

#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick {

// Legal moves of sideToMove in the game position (Board, PlyState[0],
// CastleRight, Moves[-1] as the previous move), in the order the root
// generator lists them, with its ordering scores. The root list Moves[0..]
// and PlyState[1] serve as scratch, so this belongs between searches.
std::vector<MoveRecord> legalMoves(Engine& engine);

// Exact test of one move of the game position: whether it leaves the
// mover's king unattacked (castling: the rules of castlingLegal). The move is
// made from a copy in the last record of Moves, so every list stays as it is.
bool leavesOwnKingSafe(Engine& engine, const MoveRecord& move);

// The longest head of `line` (moves in coordinate text separated by blanks,
// played from the game position) in which every move is legal in the
// position it is played from. The game position and the root list are left
// as they were, so this may run between two root moves of a search.
std::string legalLineHead(Engine& engine, std::string_view line);

// Exact test of a listed castling record in the position that `record`
// describes (its king-moved flags) on the current board.
bool castlingLegal(const PositionState& p, const PlyRecord& record, const MoveRecord& mv);

}  // namespace tarnwick
