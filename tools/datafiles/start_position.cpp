// The start position as the engine's Board array, margins included.

#include "byte_writer.h"
#include "generators.h"
#include "tarnwick/board.h"
#include "tarnwick/data_format.h"

namespace tarnwick::tools {

namespace {

// Back rank of either side from file a to h, as white codes.
constexpr Piece BackRank[8] = {WhiteRook, WhiteKnight, WhiteBishop, WhiteQueen,
                               WhiteKing, WhiteBishop, WhiteKnight, WhiteRook};
constexpr int BlackOffset = BlackPawn - WhitePawn;

Piece startingPiece(int square) {
    if (!isPlayingSquare(square)) return OffBoard;
    int row = rowOf(square);
    int col = colOf(square);
    switch (row) {
        case 0:
            return static_cast<Piece>(BackRank[col] + BlackOffset);
        case 1:
            return BlackPawn;
        case 6:
            return WhitePawn;
        case 7:
            return BackRank[col];
        default:
            return Empty;
    }
}

}  // namespace

FileImage startPositionImage() {
    ByteWriter out;
    for (int cell = BoardLo; cell <= BoardHi; ++cell) out.i16(startingPiece(cell));
    out.padTo(format::StartPositionBytes);
    return out.bytes();
}

}  // namespace tarnwick::tools
