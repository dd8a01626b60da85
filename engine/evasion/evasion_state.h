#pragma once
// Scratch values of the check-evasion generator: the check geometry of the
// current call and how far its scan of the pieces has come. Nothing here is
// read across calls.

#include <cstdint>

namespace tarnwick {

struct EvasionState {
    // Pieces of the side in check not yet examined, king included.
    std::int16_t piecesLeft = 0;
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
