#pragma once
// Piece codes, squares and the move record shared by the engine and every
// primitive library.
//
// The board is a 16-wide mailbox: square = row * 16 + column, row 0 is rank 8,
// column 0 is file a. So a8 = 0x00, h8 = 0x07, e1 = 0x74, h1 = 0x77: the row
// and the column read off the two hex digits. Cells with column 8..15 and the
// margins -33..-1 and 120..160 hold OffBoard, so that every king step and
// knight jump from a playing square lands inside the array.

#include <cstdint>

namespace tarnwick {

using Piece = std::int16_t;
using Square = std::int16_t;

enum : Piece {
    Empty = 0,
    WhitePawn = 1,
    WhiteKnight,
    WhiteBishop,
    WhiteRook,
    WhiteQueen,
    WhiteKing,
    BlackPawn = 7,
    BlackKnight,
    BlackBishop,
    BlackRook,
    BlackQueen,
    BlackKing,
    OffBoard = 13,
};

constexpr int White = 1;
constexpr int Black = -1;

constexpr bool isWhitePiece(int p) {
    return p >= WhitePawn && p <= WhiteKing;
}
constexpr bool isBlackPiece(int p) {
    return p >= BlackPawn && p <= BlackKing;
}
// Piece kind 1..6 (pawn .. king) of a code of either colour.
constexpr int kindOf(int p) {
    return p > WhiteKing ? p - 6 : p;
}

constexpr int BoardLo = -33;
constexpr int BoardHi = 160;

constexpr Square squareAt(int row, int col) {
    return static_cast<Square>(row * 16 + col);
}
constexpr int rowOf(int sq) {
    return sq >> 4;
}
constexpr int colOf(int sq) {
    return sq & 15;
}
constexpr bool isPlayingSquare(int sq) {
    return sq >= 0 && sq <= 0x77 && (sq & 0x88) == 0;
}

// Index of piece p on square s in the piece-and-square tables (keys, piece-square
// values, castling rights); p = 0 (empty square) gives s - 128.
constexpr int pieceSquareIndex(int p, int s) {
    return p * 128 + s - 128;
}
// Ordering-table key of a move: the moving piece on its destination.
constexpr int moveKey(int moving, int to) {
    return pieceSquareIndex(moving, to);
}

// Move kinds kept in byte 3 of a record. The check test later overwrites the
// byte with a code that still tells the kind: below 7 ordinary, 7..10 en
// passant, 11 and above castling.
enum : std::uint8_t {
    KindOrdinary = 0,
    KindEnPassant = 7,
    KindCastleWhiteShort = 11,
    KindCastleBlackShort = 13,
    KindCastleWhiteLong = 15,
    KindCastleBlackLong = 17,
};

constexpr bool isEnPassantKind(int kind) {
    return kind >= 7 && kind <= 10;
}
constexpr bool isCastlingKind(int kind) {
    return kind >= 11;
}

// One move as it sits in a list. Castling is stored as the rook's move with the
// king's from-square in `placed` and its to-square in `captured`.
struct MoveRecord {
    std::uint8_t from;       // byte 0
    std::uint8_t to;         // byte 1
    std::uint8_t placed;     // byte 2: code standing on `to` afterwards (promotion piece)
    std::uint8_t kind;       // byte 3: kind, later the check code
    std::uint8_t moving;     // byte 4
    std::uint8_t captured;   // byte 5: captured code; for en passant the pawn taken
    std::int16_t score;      // bytes 6-7: ordering score; after a make, the right it cleared
    std::uint8_t rookRight;  // byte 8: right cleared by capturing a rook at home
    std::uint8_t spare;      // byte 9
};
static_assert(sizeof(MoveRecord) == 10, "move records are 10 bytes");
static_assert(alignof(MoveRecord) == 2);

// Text of one move as the formatters produce it: "e7e8=Q " at the longest.
struct MoveText {
    char text[8];
};

}  // namespace tarnwick
