#pragma once
// Perft: counts the leaf nodes of the legal move tree of the game position.
// It runs the engine's own generators (the evasion generator in check), its
// makes and unmakes, and keeps a move only when an exact test finds it legal,
// so a wrong count points at the move machinery, not at the search. The last
// ply is only counted: its moves are tested on the board without the full
// make (castling excepted).

#include <cstdint>
#include <vector>

#include "engine.h"

namespace tarnwick {

// The deepest perft the move array has room for: each ply lists its moves in
// a stretch of PerftStride records.
constexpr int PerftMaxDepth = 19;

struct PerftBranch {
    MoveRecord move;
    std::uint64_t nodes;
};

struct PerftResult {
    std::vector<PerftBranch> branches;  // per root move, in generation order
    std::uint64_t nodes = 0;
    bool interrupted = false;  // the count was ended early and is incomplete
};

// Asked once every PollInterval moves made whether the count must end now.
using PerftInterrupt = bool (*)(Engine& engine);

// 1 <= depth <= PerftMaxDepth. The game position is left as it was, also
// when `interrupt` ends the count early.
PerftResult perftDivide(Engine& engine, int depth, PerftInterrupt interrupt = nullptr);
std::uint64_t perft(Engine& engine, int depth);

}  // namespace tarnwick
