#pragma once
// Random legal games from varied positions, for the differential tests: the
// moves come from the oracle and are applied as game moves.

#include <random>
#include <string_view>
#include <vector>

#include "engine.h"
#include "support/chess_oracle.h"

namespace tarnwick::test {

struct StartPosition {
    std::string_view placement;
    int side;
    std::string_view rights;
    std::string_view lastDoubleStep;  // "f7f5" when en passant is open, else ""
};

// Openings, middlegames with every castling right, en passant chances,
// promotions for both sides (also onto rooks that still carry a right) and
// bare endgames.
const std::vector<StartPosition>& variedStarts();

class RandomGame {
  public:
    RandomGame(Engine& engine, const StartPosition& start, unsigned seed);

    // The legal moves of the game position, by the oracle, with the castlings
    // that the moves played so far leave (not those the engine keeps).
    std::vector<MoveRecord> moves() const;

    // The castling rights that the start and the moves played leave.
    CastlingRights rights() const { return rights_; }

    // Plays a random legal move with applyGameMove and the score update of
    // the position command; false when the side to move has no move.
    bool step();

    std::mt19937& rng() { return rng_; }

  private:
    Engine& engine_;
    std::mt19937 rng_;
    CastlingRights rights_;
};

}  // namespace tarnwick::test
