#pragma once
// Playing strengths below the full one, for people who want an opponent they
// can beat ("UCI_LimitStrength", "UCI_Elo"). A level searches fewer nodes
// and then, as a weaker player overlooks the better of two good moves,
// sometimes plays a root move that scored a little worse than the best. Every
// root move has an exact score after each iteration, so the choice costs no
// search of its own.

#include <cstdint>

#include "engine.h"
#include "search/driver.h"
#include "search/strength_level.h"

namespace tarnwick {

// What a level does with its search.
struct LevelSettings {
    std::uint64_t nodeLimit = 0;  // the search stops after about this many nodes; 0: none
    // How far below the best a root move may score and still be chosen: a
    // move `gap` centipawns worse is chosen e^(-gap / temperature) times as
    // often as the best. 0: always the best.
    double temperatureCp = 0;
};

// The settings of a level of `elo` (clamped into the option's range).
LevelSettings levelSettings(int elo);

// The tighter of the limits of a "go" and of the level: the level never
// searches longer than the full strength would.
SearchLimits limitedToLevel(const SearchLimits& limits, const LevelSettings& level);

// The next number of a splitmix64 sequence.
std::uint64_t nextRandom(std::uint64_t& state);

// After runSearch on the prepared root: sets bestMoveIndex to the move that
// the level plays. A mate in one is always played; the level's choice is made
// only among root moves scored by a completed iteration, none of them mated.
void chooseLevelMove(Engine& engine, const LevelSettings& level, std::uint64_t& random);

}  // namespace tarnwick
