#pragma once
// The search of one root move: the full-width node specialised for the
// position after a root move (ply 1).

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// The value of root move rootMoveIndex for the side to move at the root
// (higher is better for it). The caller sets ply = 1, rootMoveSerial,
// searchActive, nodeCount and pollCounter, and unmakes the move afterwards.
std::int16_t rootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                        long rootMoveIndex);

// The root preparation's variant: no repetition test, no table probe, the
// root move bonus added, the check test run at depth 1. Also serves the
// mate-in-one probe.
std::int16_t shallowRootSearch(Engine& engine, std::uint8_t depth, std::int16_t alpha,
                               std::int16_t beta, long rootMoveIndex);

}  // namespace tarnwick
