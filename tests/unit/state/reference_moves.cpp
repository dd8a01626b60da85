/*
 * Lists legal chess moves straight from the rules, for checking the engine. A Lister walks every
 * square of the 0x88 board and generates pseudo-legal moves per piece kind, then castlings.
 * referenceLegalMoves keeps each move after which boardAfter leaves the mover's king unattacked by
 * referenceAttacked. Castlings are checked for attacked squares when they are generated and pass
 * straight through. A castling record stores the rook's squares in from and to, the king's start
 * in placed and the king's destination in captured.
 */
#include "unit/state/reference_moves.h"

#include <cstdlib>

namespace tarnwick::test {

namespace {

// Offsets on the 16-wide 0x88 board. Each difference between two playing squares fixes its rank
// and file shift, so matching a difference is enough to recognise a step.
constexpr int KnightJumps[8] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[8] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr int RookSteps[4] = {-16, -1, 1, 16};
constexpr int BishopSteps[4] = {-17, -15, 15, 17};

// A square is on the board when no bit of 0x88 is set; the range test also rejects negative
// squares.
bool onBoard(int sq) {
    return sq >= 0 && sq <= 0x77 && (sq & 0x88) == 0;
}
int sideOf(int piece) {
    return piece >= 1 && piece <= 6 ? White : piece >= 7 && piece <= 12 ? Black : 0;
}

// Whether piece, standing on from, attacks target. Leapers and pawns are judged by the difference
// alone. Sliders walk each ray until it leaves the board or meets any piece, so target itself may
// hold a piece.
bool attacksFrom(const BoardArray& board, int from, int piece, int target) {
    int kind = kindOf(piece);
    int side = sideOf(piece);
    int diff = target - from;
    auto among = [diff](const int* steps, int n) {
        for (int k = 0; k < n; ++k) {
            if (steps[k] == diff) return true;
        }
        return false;
    };
    auto slides = [&](const int* steps, int n) {
        for (int k = 0; k < n; ++k) {
            for (int sq = from + steps[k]; onBoard(sq); sq += steps[k]) {
                if (sq == target) return true;
                if (board[sq] != Empty) break;
            }
        }
        return false;
    };
    switch (kind) {
        case 1:
            // A pawn attacks one row forward, forward being -16 per unit of side, one column to
            // either side.
            return diff == -16 * side - 1 || diff == -16 * side + 1;
        case 2:
            return among(KnightJumps, 8);
        case 3:
            return slides(BishopSteps, 4);
        case 4:
            return slides(RookSteps, 4);
        case 5:
            return slides(BishopSteps, 4) || slides(RookSteps, 4);
        default:
            return among(KingSteps, 8);
    }
}

struct Lister {
    const ReferenceInput& in;
    const BoardArray& board;
    int side;
    std::vector<MoveRecord> out;

    void add(int from, int to, int placed, int kind, int captured) {
        MoveRecord r{};
        r.from = static_cast<std::uint8_t>(from);
        r.to = static_cast<std::uint8_t>(to);
        r.placed = static_cast<std::uint8_t>(placed);
        r.kind = static_cast<std::uint8_t>(kind);
        r.moving = static_cast<std::uint8_t>(board[from]);
        r.captured = static_cast<std::uint8_t>(captured);
        out.push_back(r);
    }

    bool enemy(int sq) const { return onBoard(sq) && sideOf(board[sq]) == -side; }

    void pawnTo(int from, int to, int captured) {
        int pawn = board[from];
        // Reaching row 0 or 7 yields four records, with placed set to pawn + 1 through pawn + 4.
        if (rowOf(to) == 0 || rowOf(to) == 7) {
            for (int k = 1; k <= 4; ++k) add(from, to, pawn + k, KindOrdinary, captured);
        } else {
            add(from, to, pawn, KindOrdinary, captured);
        }
    }

    void pawn(int from) {
        int ahead = from - 16 * side;
        if (onBoard(ahead) && board[ahead] == Empty) {
            pawnTo(from, ahead, Empty);
            int startRow = side == White ? 6 : 1;
            // The double step needs both squares ahead empty and the pawn on its side's start row,
            // row 6 or row 1.
            if (rowOf(from) == startRow && board[ahead - 16 * side] == Empty) {
                pawnTo(from, ahead - 16 * side, Empty);
            }
        }
        for (int to : {ahead - 1, ahead + 1}) {
            // A capture that would take a king is left out.
            if (enemy(to) && kindOf(board[to]) != 6) pawnTo(from, to, board[to]);
        }
        const MoveRecord& last = in.lastMove;
        int enemyPawn = side == White ? BlackPawn : WhitePawn;
        // En passant is open only when the last move was an enemy pawn moving 32 squares, which is
        // two rows, and that pawn still stands where it landed. The capturer must sit beside it on
        // the same row, and it lands on the square the pawn passed.
        bool doubleStep = last.moving == enemyPawn && std::abs(last.to - last.from) == 32 &&
                          board[last.to] == enemyPawn;
        if (doubleStep && rowOf(last.to) == rowOf(from) && std::abs(last.to - from) == 1) {
            add(from, last.to - 16 * side, board[from], KindEnPassant, enemyPawn);
        }
    }

    void steps(int from, const int* offsets, int n, bool slide) {
        for (int k = 0; k < n; ++k) {
            for (int to = from + offsets[k]; onBoard(to); to += offsets[k]) {
                // A ray stops at an own piece and stops after an enemy piece, which is taken
                // unless it is a king. Leapers stop after one square.
                if (sideOf(board[to]) == side) break;
                if (board[to] != Empty) {
                    if (kindOf(board[to]) != 6) add(from, to, board[from], KindOrdinary, board[to]);
                    break;
                }
                add(from, to, board[from], KindOrdinary, Empty);
                if (!slide) break;
            }
        }
    }

    void castling() {
        struct Castle {
            int side, kingFrom, kingTo, rookFrom, rookTo, right, kind;
            int empty[3];
            int transit[2];
        };
        // Each entry lists the squares between king and rook that must be empty, with the short
        // side repeating one to fill three slots. It also lists the two squares the king crosses;
        // these, and the king's start, must not be attacked.
        const Castle all[4] = {
            {White,
             0x74,
             0x76,
             0x77,
             0x75,
             RightWhiteShort,
             KindCastleWhiteShort,
             {0x75, 0x76, 0x75},
             {0x75, 0x76}},
            {White,
             0x74,
             0x72,
             0x70,
             0x73,
             RightWhiteLong,
             KindCastleWhiteLong,
             {0x71, 0x72, 0x73},
             {0x73, 0x72}},
            {Black,
             0x04,
             0x06,
             0x07,
             0x05,
             RightBlackShort,
             KindCastleBlackShort,
             {0x05, 0x06, 0x05},
             {0x05, 0x06}},
            {Black,
             0x04,
             0x02,
             0x00,
             0x03,
             RightBlackLong,
             KindCastleBlackLong,
             {0x01, 0x02, 0x03},
             {0x03, 0x02}},
        };
        for (const Castle& c : all) {
            // A right is usable only when its byte is 1, the king has not moved, and king and rook
            // still stand on their home squares.
            if (c.side != side || in.castleRight[c.right] != 1 || in.kingMoved) continue;
            int king = side == White ? WhiteKing : BlackKing;
            int rook = side == White ? WhiteRook : BlackRook;
            if (board[c.kingFrom] != king || board[c.rookFrom] != rook) continue;
            if (board[c.empty[0]] || board[c.empty[1]] || board[c.empty[2]]) continue;
            if (referenceAttacked(board, c.kingFrom, -side) ||
                referenceAttacked(board, c.transit[0], -side) ||
                referenceAttacked(board, c.transit[1], -side)) {
                continue;
            }
            MoveRecord r{};
            r.from = static_cast<std::uint8_t>(c.rookFrom);
            r.to = static_cast<std::uint8_t>(c.rookTo);
            // placed and captured carry the king's squares, which boardAfter reads back to move
            // both pieces.
            r.placed = static_cast<std::uint8_t>(c.kingFrom);
            r.kind = static_cast<std::uint8_t>(c.kind);
            r.moving = static_cast<std::uint8_t>(rook);
            r.captured = static_cast<std::uint8_t>(c.kingTo);
            out.push_back(r);
        }
    }

    void all() {
        for (int from = 0; from <= 0x77; ++from) {
            if (!onBoard(from) || sideOf(board[from]) != side) continue;
            switch (kindOf(board[from])) {
                case 1:
                    pawn(from);
                    break;
                case 2:
                    steps(from, KnightJumps, 8, false);
                    break;
                case 3:
                    steps(from, BishopSteps, 4, true);
                    break;
                case 4:
                    steps(from, RookSteps, 4, true);
                    break;
                case 5:
                    steps(from, BishopSteps, 4, true);
                    steps(from, RookSteps, 4, true);
                    break;
                default:
                    steps(from, KingSteps, 8, false);
                    break;
            }
        }
    }
};

// Returns -1 when side has no king on the board.
int findKing(const BoardArray& board, int side) {
    for (int sq = 0; sq <= 0x77; ++sq) {
        if (onBoard(sq) && board[sq] == (side == White ? WhiteKing : BlackKing)) return sq;
    }
    return -1;
}

}  // namespace

bool referenceAttacked(const BoardArray& board, int square, int bySide) {
    for (int from = 0; from <= 0x77; ++from) {
        if (onBoard(from) && sideOf(board[from]) == bySide &&
            attacksFrom(board, from, board[from], square)) {
            return true;
        }
    }
    return false;
}

BoardArray boardAfter(const BoardArray& board, const MoveRecord& m, int side) {
    BoardArray b = board;
    if (isCastlingKind(m.kind)) {
        int king = b[m.placed];
        b[m.placed] = Empty;
        b[m.from] = Empty;
        b[m.captured] = static_cast<std::int16_t>(king);
        b[m.to] = m.moving;
        return b;
    }
    // En passant removes the pawn one row behind the destination, from the mover's view.
    if (isEnPassantKind(m.kind)) b[m.to + 16 * side] = Empty;
    b[m.from] = Empty;
    b[m.to] = m.placed;
    return b;
}

std::vector<MoveRecord> referenceLegalMoves(const Engine& engine) {
    const PositionState& p = engine.pos;
    // kingMoved comes from the game ply record of the side to move, and the last game move gives
    // the en passant chance.
    return referenceLegalMoves({p.Board, p.sideToMove, p.CastleRight,
                                p.PlyState[0].moved(p.sideToMove) != 0, p.Moves[LastGameMove]});
}

std::vector<MoveRecord> referenceLegalMoves(const ReferenceInput& in) {
    const BoardArray& board = in.board;
    int side = in.side;
    Lister lister{in, board, side, {}};
    lister.all();
    lister.castling();
    std::vector<MoveRecord> legal;
    // Castlings were already checked for attacks when listed, so only the other moves are tried on
    // a copied board.
    for (const MoveRecord& m : lister.out) {
        if (isCastlingKind(m.kind)) {
            legal.push_back(m);
            continue;
        }
        BoardArray after = boardAfter(board, m, side);
        if (!referenceAttacked(after, findKing(after, side), -side)) legal.push_back(m);
    }
    return legal;
}

// Only the six move fields are compared, so a score or other bytes in the record do not matter.
bool sameMove(const MoveRecord& a, const MoveRecord& b) {
    return a.from == b.from && a.to == b.to && a.placed == b.placed && a.kind == b.kind &&
           a.moving == b.moving && a.captured == b.captured;
}

}  // namespace tarnwick::test
