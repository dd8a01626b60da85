#pragma once
// The search of one root move: the full-width node specialised for the
// position after a root move (ply 1).

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// The value of root move rootMoveIndex for the side to move at the root
// (higher is better for it). The move is made at ply 1 and taken back here;
// its search stores under age `serial` (it becomes rootMoveSerial), runs
// until the deadline, counts its nodes in nodeCount from zero, and its first
// node peeks at the input. The ply stays 1 afterwards.
std::int16_t rootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                        long rootMoveIndex, std::uint8_t serial);

// The root preparation's one-ply look at a root move, with the window open:
// no repetition test, no table probe, the root move bonus added, the check
// test run and left in the move's record. Made and taken back as rootSearch
// does, but the search stays stopped if it was.
std::int16_t shallowRootSearch(Engine& engine, long rootMoveIndex, std::uint8_t serial);

// The mate-in-one probe's look at a root move: the one-ply look with the
// search stopped, so that every reply returns at once and only a move that
// leaves no legal reply keeps MateScore. The move's kind gets its check code.
std::int16_t mateProbeSearch(Engine& engine, long rootMoveIndex);

}  // namespace tarnwick
