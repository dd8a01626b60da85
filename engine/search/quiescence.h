#pragma once
// The quiescence search: captures (and evasions) below the horizon of the
// full-width search, with a table and a killer table of its own. Scores
// follow the full-width search's convention (search/node.h).

#include <cstdint>

#include "engine.h"
#include "state/make_move.h"

namespace tarnwick {

// Entered by a depth-0 node in its place, once the move at moveIndex is made;
// `made` is what the make reported.
std::int16_t quiescenceRoot(Engine& engine, const MadeMove& made, std::int16_t alpha,
                            std::int16_t beta, std::uint8_t& expanded, std::uint8_t searchKind,
                            long moveIndex);
// The inner quiescence: qsDepth is -1 for the children of a quiescence root.
// The caller has made the capture (or evasion) at moveIndex.
std::int16_t quiescence(Engine& engine, const MadeMove& made, std::int16_t qsDepth,
                        std::int16_t alpha, std::int16_t beta, std::uint8_t evasionMark,
                        long moveIndex);

}  // namespace tarnwick
