#pragma once
// The strength that the interface asked for, kept with the protocol's state.

#include <cstdint>

namespace tarnwick {

// The range of "UCI_Elo": the weakest level that games measured, and the
// full strength's own rating at a fast clock (docs/strength-calibration.md).
constexpr int WeakestLevelElo = 800;
constexpr int FullStrengthElo = 1800;

// The random state lives with the level, so that the games that one engine
// process plays differ from each other as well.
struct StrengthLevel {
    bool limited = false;       // "UCI_LimitStrength"
    int elo = FullStrengthElo;  // "UCI_Elo"
    // Seeded from the clock on the first limited move (0: not yet seeded).
    std::uint64_t random = 0;
};

}  // namespace tarnwick
