#pragma once
// The rules of chess worked out plainly, as the reference that the engine's
// attack tests, generators, legality filters, evasions and makes are checked
// against. Slow and simple on purpose, and sharing no code with the engine:
// it reads the engine's board and writes its move records, nothing more.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tarnwick/ply_state.h"

namespace tarnwick::test {

// The code of the piece of `side` whose white code is `whiteCode`.
constexpr int colouredCode(int whiteCode, int side) {
    return side == White ? whiteCode : whiteCode + 6;
}

// ---------------------------------------------------------------- attacks

// Squares of the pieces of `bySide` (White or Black) that attack `square`, in
// ascending order. Each piece is asked whether it reaches the square from
// where it stands; a piece does not attack its own square.
std::vector<Square> attackersOf(const BoardArray& board, int square, int bySide);

bool isAttacked(const BoardArray& board, int square, int bySide);

// Square of the king of `side`, or -1 when it has none.
int findKing(const BoardArray& board, int side);

// The king of `side` is attacked (false when it has no king).
bool inCheck(const BoardArray& board, int side);

// ------------------------------------------------------------------ moves

// The castlings that rights still allow, one bit each: white short, white
// long, black short, black long.
using CastlingRights = unsigned;
constexpr CastlingRights NoCastlingRights = 0;
constexpr CastlingRights AllCastlingRights = 0b1111;

// The rights an engine's CastleRight array holds (indexed by the square on
// which the castling rook lands).
CastlingRights castlingRightsOf(const OffsetArray<std::uint8_t, 0, 119>& castleRight);

// The rights of a FEN castling field ("KQkq", "Kq", "-").
CastlingRights castlingRightsOf(std::string_view fenField);

// The rights left once `move` is played: a king that moves (castling too)
// gives up both of its side's, and a move from or onto a rook's start corner
// gives up the castling with that rook.
CastlingRights rightsAfter(CastlingRights rights, const MoveRecord& move);

// What decides the moves of a position beyond its board.
struct MoveContext {
    // The enemy pawn that has just advanced two squares, or -1.
    int doublePushTo = -1;
    // Castlings still allowed. The board decides the rest: king and rook on
    // their start squares, the squares between them empty.
    CastlingRights castling = AllCastlingRights;
};

// The square of the pawn that `lastMove` advanced two squares, when it still
// stands there; else -1.
int doublePushOf(const BoardArray& board, const MoveRecord& lastMove);

// The pseudo-legal moves of `side`, as the engine's records (bytes 0-5):
// ordinary moves and promotions (kind 0, byte 2 the promotion piece, knight to
// queen), en passant (kind 7, byte 5 the pawn taken) and castling (the rook's
// move, the king's from- and to-squares in bytes 2 and 5). Kings are never
// captured. Square by square from a8, each piece's moves in a fixed order,
// castling last (short before long).
std::vector<MoveRecord> pseudoLegalMoves(const BoardArray& board, int side,
                                         const MoveContext& context = {});

// Exact legality of a pseudo-legal move of `side`: its king is not attacked
// afterwards; a castling king also must not be in check nor cross an attacked
// square.
bool isLegal(const BoardArray& board, const MoveRecord& move, int side);

// The legal moves, in the order of pseudoLegalMoves.
std::vector<MoveRecord> legalMoves(const BoardArray& board, int side,
                                   const MoveContext& context = {});

// The board after a record is played: castling moves king and rook, en passant
// removes the pawn taken. The kind byte may hold a check code of its class.
BoardArray boardAfter(const BoardArray& board, const MoveRecord& move);

// The square of the pawn that an en passant record takes.
int enPassantVictim(const MoveRecord& move);

// The square a castling king crosses and the square it lands on: f1 g1,
// d1 c1, f8 g8 or d8 c8.
void castlingTransit(const MoveRecord& move, int (&squares)[2]);

// Bytes 0-5 equal: the same move, whatever its score and the bytes a make fills in.
bool sameMove(const MoveRecord& a, const MoveRecord& b);

// Orders records by bytes 0-5, for sets of moves.
struct ByMoveBytes {
    bool operator()(const MoveRecord& a, const MoveRecord& b) const;
};

}  // namespace tarnwick::test
