#pragma once
// The full-width search node.
//
// Score convention of the whole search: a node's value is seen from the side
// that made the move into the node, so the side to move at a node prefers
// LOWER values. alpha is the node's upper bound (a move improves when it
// scores below alpha), beta the refutation bound below it (a score at or
// below beta refutes the node). Children are searched with (-beta, -alpha)
// and their results negated. The values with a meaning of their own (mate,
// draw, a refused move) are in tarnwick/score_values.h.

#include <cstdint>

#include "engine.h"
#include "state/make_move.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

// searchKind: a SearchKind (search/depth_rules.h).
// expanded: set to 0 before the node's check test and to 1 after it.
// moveReduction: 1 reduced, 0 normal, negative extended.
// The caller has incremented ply and made the move at moveIndex (see
// makeSearchMove), which reported `made`; sideToMove is still the side that
// made it, and the node takes the turn once its table probe is done.
std::int16_t searchNode(Engine& engine, const MadeMove& made, std::uint8_t depth,
                        std::int16_t alpha, std::int16_t beta, std::int16_t moveReduction,
                        std::uint8_t searchKind, std::uint8_t& expanded, long moveIndex);

}  // namespace tarnwick
