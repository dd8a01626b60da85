#pragma once
// Root preparation: before every search, the legal moves of the game
// position, each scored by a one-ply search with its root move bonus, sorted
// best first in Moves[0 .. lastRootIndex].

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// lastRootIndex when the side to move has no legal move.
constexpr std::int16_t NoLegalRootMove = -3752;
// The root list fills at most the root's segment of Moves.
constexpr int MaxRootMoves = PlySegment;

// Runs every step for the game position (Board, PlyState[0], CastleRight,
// sideToMove, Moves[-1], the game record). The game position is left as it
// was; the root list, the ordering tables and the root globals are set.
// Waiting input does not cut the one-ply searches short: the preparation
// depends on the position alone.
// The bench lifts the time limit of the one-ply scoring, so that its count
// is the same on a machine of any speed.
enum class PreparationLimit { Timed, Untimed };
void prepareRoot(Engine& engine, PreparationLimit limit = PreparationLimit::Timed);
// The same, with the one-ply searches ended by `latest` (timer seconds) too,
// for a clock that allows less than their own limit: the root list is then
// ranked as far as they got, and SearchState::rootListCut set.
void prepareRootWithin(Engine& engine, double latest,
                       PreparationLimit limit = PreparationLimit::Timed);

// The root's legality test of a generated move: castling by its right, its
// king and the two transit tests; any other move by the root filter. The
// filter's blind spots are covered by prepareRoot's exact test after it.
bool rootMoveIllegal(Engine& engine, const MoveRecord& move);

// Narrows the prepared root list to its first `kept` moves (kept >= 1), as
// "go searchmoves" asks: the root bookkeeping that depends on the list's
// length follows it.
void keepFirstRootMoves(Engine& engine, long kept);

}  // namespace tarnwick
