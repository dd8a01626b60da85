#pragma once
// Inputs, outputs and scratch values of the check-evasion generator.

#include <cstdint>

namespace tarnwick {

struct EvasionState {
    // Inputs set by the caller.
    std::int16_t evasionNext = 0;        // first free record of the list
    std::int16_t evasionCheckClass = 0;  // 2 direct, 4 discovered, 6 double
    std::int16_t evasionPiecesLeft = 0;  // pieces of the side in check, king included
    // Outputs.
    std::int16_t evasionBest = 0;
    std::int16_t evasionBestScore = 0;
    // Check geometry of the current call.
    std::int16_t checkerSquare = 0;
    std::int16_t checkDirection = 0;
    std::int16_t checkRelation = 0;
    std::int16_t kingColour = 0;
    std::int16_t kingFile = 0;
    std::int16_t kingRank = 0;
    std::int16_t lastTo = 0;
};

}  // namespace tarnwick
