#pragma once
// Reading a position written in Forsyth-Edwards notation: placement, side to
// move, castling rights, en passant square, and the two move counters, which
// are accepted and not used (the engine keeps no fifty-move count).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // What was dropped from an accepted position, one text per item.
    std::vector<std::string> notes;
};

// fields: placement, side, castling, en passant, and optionally the halfmove
// and fullmove counters. Refuses a board that no legal game could reach in
// form: one king a side, no pawn on the first or last rank, at most 16 pieces
// and 8 pawns a side, the side not to move not in check. Castling rights are
// "KQkq" or the files of the castling rooks ("HAha"); a right whose king or
// rook is not on its home square, or a file of another rook, is dropped with
// a note, as is an en passant square that no double step can have passed
// over. A counter may be any whole number: the engine keeps no counts.
FenReading readFen(std::span<const std::string_view> fields);

}  // namespace tarnwick
