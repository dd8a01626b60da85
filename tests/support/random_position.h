#pragma once
// Random legal-looking positions for differential tests: both kings, a random
// set of other pieces, often kings and rooks on their castling squares and a
// pawn that has just advanced two squares beside an enemy pawn. The king of
// the side that just moved is never attacked; the side to move is not in
// check either unless the options allow it.

#include <random>
#include <string>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

struct RandomPositionOptions {
    int maxExtraPieces = 26;
    double castlingSetupChance = 0.35;  // per colour
    double enPassantChance = 0.35;
    // Let the side to move stand in check (the other king never does).
    bool sideToMoveMayBeInCheck = false;
};

struct RandomPosition {
    BoardArray board;
    int side = White;
    int doublePushTo = -1;  // enemy pawn that has just advanced two squares, or -1
};

RandomPosition randomPosition(std::mt19937& rng, const RandomPositionOptions& options = {});

// The FEN placement field of a board, for failure messages.
std::string placementOf(const BoardArray& board);

// PieceCount as the engine keeps it: the number of pieces of each code 1..12.
OffsetArray<std::int16_t, 0, 12> pieceCountOf(const BoardArray& board);

}  // namespace tarnwick::test
