#pragma once
// Reading a position written in Forsyth-Edwards notation: placement, side to
// move, castling rights, en passant square, and the two move counters, which
// are accepted and not used (the engine keeps no fifty-move count).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tarnwick/ply_state.h"

namespace tarnwick {

struct FenPosition {
    BoardArray board{};  // OffBoard everywhere but the 64 playing squares
    int sideToMove = White;
    // Rights in the order of CastlingMoves: white king side, black king side,
    // white queen side, black queen side.
    std::array<bool, 4> castling{};
    int enPassantSquare = -1;  // the square a double step passed over, or -1
};

struct FenReading {
    std::optional<FenPosition> position;
    std::string error;  // why the text is no valid position, when it is not
};

// fields: placement, side, castling, en passant, and optionally the halfmove
// and fullmove counters. Refuses anything that is not a position of a legal
// game could reach in form: one king a side, no pawn on the first or last
// rank, at most 16 pieces and 8 pawns a side, the side not to move not in
// check, rights that match the kings and rooks, an en passant square behind a
// pawn that could just have made the double step.
FenReading readFen(std::span<const std::string_view> fields);

}  // namespace tarnwick
