#pragma once
// The bench: a fixed set of positions searched to a fixed depth from fresh
// tables. Its node total is the engine's signature: the same on every run
// and every machine, and it changes only when the search's behaviour does.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick {

constexpr int BenchDepth = 5;

struct BenchPosition {
    std::string_view name;
    std::string_view command;  // a "position" command
};

// Openings, tactical middlegames, endgames, and positions in check (one
// with a single legal move).
const std::vector<BenchPosition>& benchPositions();

struct BenchResult {
    std::uint64_t nodes = 0;
    double seconds = 0;
};

// Searches the game position to `depth` from root preparation on, with the
// interface out of reach; a position without legal moves counts no nodes.
// The caller resets the search and sets the position up first.
BenchResult benchSearch(Engine& engine, int depth);

}  // namespace tarnwick
