/*
 * Generates moves and attacks by brute force, square by square, without any incremental state, as
 * a reference to compare against. pseudoLegalMoves passes each piece of the side to the pawn
 * generator or to addSteps with its step table, and legalMoves keeps only those moves after which
 * afterMove leaves no attacker on the side's king. attackers asks pieceAttacks about every square
 * of the attacking side. Kings only step one square, captures of a king are never generated, and
 * en passant depends on the last move passed in.
 */
#include "unit/evasion/chess_oracle.h"

#include <algorithm>
#include <cstdlib>

namespace tarnwick::test {

namespace {

// Moves of ±31 and ±33 go two rows and one column, moves of ±14 and ±18 one row and two columns.
constexpr int KnightJumps[8] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[8] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr int RookSteps[4] = {-16, 16, -1, 1};
constexpr int BishopSteps[4] = {-17, -15, 15, 17};

bool ownedBy(int piece, int side) {
    return side == White ? isWhitePiece(piece) : isBlackPiece(piece);
}
int codeOf(int kind, int side) {
    // Black piece codes sit 6 above the white code of the same kind.
    return side == White ? kind : kind + 6;
}

// Each ray stops at the first occupied square, but the target is checked before that, so an
// occupied target still counts as reached.
bool slidesTo(const BoardArray& b, int from, int to, const int* steps) {
    for (int k = 0; k < 4; ++k) {
        for (int s = from + steps[k]; isPlayingSquare(s); s += steps[k]) {
            if (s == to) return true;
            if (b[s] != Empty) break;
        }
    }
    return false;
}

bool pieceAttacks(const BoardArray& b, int from, int to) {
    const int piece = b[from];
    const int kind = kindOf(piece);
    const int dr = rowOf(to) - rowOf(from);
    const int dc = colOf(to) - colOf(from);
    switch (kind) {
        case 1:
            // Row 0 is rank 8, so a white pawn attacks one row lower (dr = -1) and a black pawn
            // one row higher.
            return std::abs(dc) == 1 && dr == (isWhitePiece(piece) ? -1 : 1);
        case 2:
            // The product is ±2 only for offsets of one and two in some order; for example dr = 2,
            // dc = -1 gives 2, while dr = 2, dc = 0 gives 0.
            return std::abs(dr * dc) == 2;
        case 6:
            return std::max(std::abs(dr), std::abs(dc)) == 1;
        case 3:
            return slidesTo(b, from, to, BishopSteps);
        case 4:
            return slidesTo(b, from, to, RookSteps);
        case 5:
            return slidesTo(b, from, to, BishopSteps) || slidesTo(b, from, to, RookSteps);
        default:
            return false;
    }
}

void addPawnMoves(const BoardArray& b, int side, int from, const MoveRecord& last,
                  std::vector<OracleMove>& out) {
    const int pawn = b[from];
    const int fwd = side == White ? -16 : 16;
    const int lastRow = side == White ? 0 : 7;
    // On the last row one move becomes four, placing the knight, bishop, rook and queen codes with
    // kind 0; elsewhere the pawn itself is placed.
    auto push = [&](int to, int captured, int kind) {
        if (rowOf(to) == lastRow) {
            for (int k = 2; k <= 5; ++k)
                out.push_back({from, to, codeOf(k, side), 0, pawn, captured});
        } else {
            out.push_back({from, to, pawn, kind, pawn, captured});
        }
    };
    const int one = from + fwd;
    if (isPlayingSquare(one) && b[one] == Empty) {
        push(one, Empty, 0);
        const int startRow = side == White ? 6 : 1;
        // The two-square advance needs the start row and both squares in front empty; the first
        // one was checked above.
        if (rowOf(from) == startRow && b[one + fwd] == Empty) push(one + fwd, Empty, 0);
    }
    for (int dc : {-1, 1}) {
        const int to = from + fwd + dc;
        if (!isPlayingSquare(to)) continue;
        const int victim = b[to];
        // Enemy kings are not taken, in line with addSteps.
        if (ownedBy(victim, -side) && kindOf(victim) != 6) push(to, victim, 0);
    }
    // En passant right after an enemy double step that ended beside this pawn.
    const int enemyPawn = codeOf(1, -side);
    // A distance of 32 is two rows on the same column. The row check stops a neighbour on another
    // row from matching, and the last.to check makes sure the pawn is still there to take.
    if (last.moving == enemyPawn && std::abs(last.to - last.from) == 32 &&
        std::abs(last.to - from) == 1 && rowOf(last.to) == rowOf(from) && b[last.to] == enemyPawn) {
        // The capture lands on the square the enemy pawn passed over, one step forward from the
        // square it stands on.
        push(last.to + fwd, enemyPawn, KindEnPassant);
    }
}

void addSteps(const BoardArray& b, int side, int from, const int* steps, int count, bool slide,
              std::vector<OracleMove>& out) {
    const int piece = b[from];
    for (int k = 0; k < count; ++k) {
        for (int to = from + steps[k]; isPlayingSquare(to); to += steps[k]) {
            const int victim = b[to];
            if (ownedBy(victim, side)) break;
            // An enemy king ends the ray without a move to its square, like an own piece.
            if (victim != Empty && kindOf(victim) == 6) break;
            out.push_back({from, to, piece, 0, piece, victim});
            // A capture ends a slide, and knights and kings take one step per direction.
            if (victim != Empty || !slide) break;
        }
    }
}

}  // namespace

OracleMove toOracle(const MoveRecord& m) {
    // Carries over the fields of the record one by one.
    return {m.from, m.to, m.placed, m.kind, m.moving, m.captured};
}

std::vector<int> attackers(const BoardArray& board, int square, int bySide) {
    std::vector<int> found;
    for (int s = 0; s < 120; ++s) {
        if (isPlayingSquare(s) && ownedBy(board[s], bySide) && pieceAttacks(board, s, square)) {
            found.push_back(s);
        }
    }
    return found;
}

bool attacked(const BoardArray& board, int square, int bySide) {
    return !attackers(board, square, bySide).empty();
}

int kingSquare(const BoardArray& board, int side) {
    for (int s = 0; s < 120; ++s) {
        // -1 when the side has no king on the board.
        if (isPlayingSquare(s) && board[s] == codeOf(6, side)) return s;
    }
    return -1;
}

std::vector<OracleMove> pseudoLegalMoves(const BoardArray& b, int side, const MoveRecord& last) {
    std::vector<OracleMove> out;
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s) || !ownedBy(b[s], side)) continue;
        switch (kindOf(b[s])) {
            case 1:
                addPawnMoves(b, side, s, last, out);
                break;
            case 2:
                addSteps(b, side, s, KnightJumps, 8, false, out);
                break;
            case 3:
                addSteps(b, side, s, BishopSteps, 4, true, out);
                break;
            case 4:
                addSteps(b, side, s, RookSteps, 4, true, out);
                break;
            case 5:
                addSteps(b, side, s, BishopSteps, 4, true, out);
                addSteps(b, side, s, RookSteps, 4, true, out);
                break;
            case 6:
                addSteps(b, side, s, KingSteps, 8, false, out);
                break;
        }
    }
    return out;
}

BoardArray afterMove(const BoardArray& board, const OracleMove& m) {
    BoardArray b = board;
    // The taken pawn stands one row behind the landing square from the capturer's side: +16 for
    // white, -16 for black.
    if (m.kind == KindEnPassant) b[isWhitePiece(m.moving) ? m.to + 16 : m.to - 16] = Empty;
    b[m.from] = Empty;
    // Writes the placed code, so a promotion leaves the new piece rather than the pawn.
    b[m.to] = static_cast<std::int16_t>(m.placed);
    return b;
}

bool leavesKingSafe(const BoardArray& board, int side, const OracleMove& m) {
    BoardArray b = afterMove(board, m);
    // The king is looked up on the board after the move, so a king move is judged on its new
    // square.
    return !attacked(b, kingSquare(b, side), -side);
}

std::vector<OracleMove> legalMoves(const BoardArray& board, int side, const MoveRecord& last) {
    std::vector<OracleMove> legal;
    for (const OracleMove& m : pseudoLegalMoves(board, side, last)) {
        if (leavesKingSafe(board, side, m)) legal.push_back(m);
    }
    return legal;
}

}  // namespace tarnwick::test
