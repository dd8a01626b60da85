#pragma once
// Random positions in which the side to move is in check, each with a last
// move that explains the check and the check code it would carry.

#include <optional>
#include <random>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

struct CheckScenario {
    BoardArray board{};
    int side = White;           // the side in check
    MoveRecord checkingMove{};  // the opponent's last move, byte 3 the check code
};

enum class ScenarioKind {
    Direct,            // code 2 by the piece that moved
    Discovered,        // code 4 through a vacated square
    Double,            // code 6
    PawnDoubleStep,    // code 2 (or 6) by a pawn that has just advanced two squares
    EnPassantCapture,  // codes 8, 9, 10 after the opponent took en passant
};

// One attempt; empty when the random placement does not fit the kind.
std::optional<CheckScenario> randomScenario(std::mt19937& rng, ScenarioKind kind);

}  // namespace tarnwick::test
