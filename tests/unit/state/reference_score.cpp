/*
 * Works out what a make should add to the mover's score, to check the engine's incremental score.
 * A castling gives a fixed term, or nullopt where the make kind must refuse it. Other moves
 * combine material, piece-square values from the middlegame or endgame set, a term for files
 * holding two or more pawns, and castling terms for rooks that still carry a right. Only Full and
 * Game makes count rights.
 */
#include "unit/state/reference_score.h"

#include <bit>

#include "support/chess_oracle.h"

namespace tarnwick::test {

namespace {

// Material by piece kind (none, pawn .. king), the same for both colours.
constexpr int MaterialOfKind[7] = {0, 120, 430, 439, 670, 1390, 0};
// Material weight by piece kind.
constexpr int WeightOfKind[7] = {0, 32, 1, 2, 512, 1024, 0};
// Above this weight of the opponent a move reads the middlegame set.
constexpr int MiddlegameWeight = 1219;
constexpr int DoubledFileValue = 35;
constexpr int CastlingTerm = 30;

int material(int piece) {
    return piece == Empty ? 0 : MaterialOfKind[kindOf(piece)];
}

int sideOf(int piece) {
    return isWhitePiece(piece) ? White : isBlackPiece(piece) ? Black : 0;
}

// The pawns of a side on a file, one bit per rank 2..7.
int pawnMask(const BoardArray& board, int side, int column) {
    int mask = 0;
    for (int row = 1; row <= 6; ++row) {
        if (board[squareAt(row, column)] == (side == White ? WhitePawn : BlackPawn)) {
            // Row 1 goes to bit 5 and row 6 to bit 0, so a lone pawn on row 6 gives mask 1.
            mask |= 1 << (6 - row);
        }
    }
    return mask;
}

// Two or more pawns on the file are worth 35; one or none gives 0.
int fileValue(int mask) {
    return std::popcount(static_cast<unsigned>(mask)) >= 2 ? DoubledFileValue : 0;
}

int weightOf(const BoardArray& board, int side) {
    int weight = 0;
    for (int sq = 0; sq <= 0x77; ++sq) {
        if (isPlayingSquare(sq) && sideOf(board[sq]) == side)
            weight += WeightOfKind[kindOf(board[sq])];
    }
    return weight;
}

// The castling right that a rook carries while it stands on its home square.
int rightOfRookOn(int piece, int square) {
    if (piece == WhiteRook && square == 0x77) return RightWhiteShort;
    if (piece == WhiteRook && square == 0x70) return RightWhiteLong;
    if (piece == BlackRook && square == 0x07) return RightBlackShort;
    if (piece == BlackRook && square == 0x00) return RightBlackLong;
    // 0 means no right, which rightStillSet treats as unset.
    return 0;
}

bool keepsRights(MakeKind kind) {
    return kind == MakeKind::Full || kind == MakeKind::Game;
}

}  // namespace

std::optional<int> referenceScoreChange(const Engine& engine, const ScoreInput& in) {
    const MoveRecord& mv = in.move;
    const int s = in.side;
    const int from = mv.from, to = mv.to, placed = mv.placed, m = mv.moving, c = mv.captured;
    const PlyRecord& r = in.parent;
    auto rightStillSet = [&](int right) { return right != 0 && in.castleRight[right] == 1; };

    if (isCastlingKind(mv.kind)) {
        if (!keepsRights(in.kind)) return std::nullopt;
        if (in.kind == MakeKind::Full) {
            int right = rightOfRookOn(m, from);
            // A full make takes the castling only while the rook's right is set and the king has
            // not moved; a Game make takes it unchecked.
            if (!rightStillSet(right) || r.moved(s) != 0) return std::nullopt;
        }
        return CastlingTerm;
    }

    const BoardArray after = boardAfter(in.board, mv);
    // The set depends on the opponent's weight after the move: pieces weighing 1024 and 512 sum to
    // 1536, above 1219, so the middlegame set is read.
    const auto& set = weightOf(after, -s) > MiddlegameWeight ? engine.eval.PieceSquareMid
                                                             : engine.eval.PieceSquareEnd;
    auto pst = [&](int piece, int square) { return int{set[pieceSquareIndex(piece, square)]}; };
    const int fromColumn = colOf(from), toColumn = colOf(to);
    // Mover's file it leaves, opponent's file of the destination, mover's
    // destination file afterwards.
    const int a = pawnMask(in.board, s, fromColumn);
    const int b = pawnMask(in.board, -s, toColumn);
    const int n = pawnMask(after, s, toColumn);
    const int pieceSquares = pst(placed, to) + pst(c, to) - pst(m, from);

    if (kindOf(m) == WhitePawn) {
        if (placed != m) {
            // A promotion gives up the pawn's 120 and its file term. With two pawns on the file
            // and a placed piece of material 1390, g = 35 + 1390 - 120 = 1305 before any capture
            // and piece-square values.
            int g = fileValue(a) + material(placed) - 120;
            if (c != Empty) {
                g += material(c);
                if (keepsRights(in.kind) && rightStillSet(rightOfRookOn(c, to)) && r.moved(-s) == 0)
                    g += CastlingTerm;
            }
            return g + pieceSquares;
        }
        if (isEnPassantKind(mv.kind)) {
            // The captured pawn stands one row behind the destination.
            int taken = to + 16 * s;
            return fileValue(a) - fileValue(b) - fileValue(n) + pst(placed, to) + pst(Empty, to) +
                   pst(c, taken) - pst(m, from) + 120;
        }
        if (c == Empty) return pieceSquares;
        if (kindOf(c) == WhitePawn)
            return fileValue(a) - fileValue(b) - fileValue(n) + 120 + pieceSquares;
        return fileValue(a) + material(c) - fileValue(n) + pieceSquares;
    }

    int g = 0;
    if (c != Empty && kindOf(c) == WhitePawn) {
        g = 120 - fileValue(b);
    } else if (c != Empty && kindOf(c) == WhiteRook && keepsRights(in.kind)) {
        // 700 is the rook's 670 plus the 30 of the right it still carries.
        g = rightStillSet(rightOfRookOn(c, to)) && r.moved(-s) == 0 ? 700 : 670;
    } else {
        g = material(c);
    }
    // A rook leaving its home square while its right is set and its king is unmoved costs the
    // castling term.
    if (kindOf(m) == WhiteRook && keepsRights(in.kind) && rightStillSet(rightOfRookOn(m, from)) &&
        r.moved(s) == 0) {
        g -= CastlingTerm;
    }
    return g + pieceSquares;
}

}  // namespace tarnwick::test
