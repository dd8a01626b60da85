/*
 * Lists pseudo-legal moves square by square through the Lister helper, plays records on a board in
 * place with makeMove, and judges legality by playing a copy and calling inCheck and
 * squareAttacked. En passant depends on the square passed as doublePushTo. Castling needs no
 * rights here, only king and rook on their start squares with empty squares between them. Records
 * use the engine's layout: castling is written as the rook's move, with the king's squares in
 * bytes 2 and 5.
 */
#include "support/move_oracle.h"

#include "support/attack_oracle.h"

namespace tarnwick::test {

namespace {

constexpr int KnightJumps[] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[] = {-17, -16, -15, -1, 1, 15, 16, 17};
// Vertical rays come before horizontal ones, which sets the order in which rook and queen moves
// are listed.
constexpr int StraightSteps[] = {-16, 16, -1, 1};
constexpr int DiagonalSteps[] = {-17, -15, 15, 17};

// A black piece's code is the white code plus 6.
int colouredCode(int whiteCode, int side) {
    return side == White ? whiteCode : whiteCode + 6;
}

bool isOwn(int code, int side) {
    return side == White ? isWhitePiece(code) : isBlackPiece(code);
}

// Kings are never captured, so an enemy king blocks like an own piece.
bool isCapturable(int code, int side) {
    return isOwn(code, -side) && kindOf(code) != WhiteKing;
}

struct Lister {
    const BoardArray& board;
    int side;
    std::vector<MoveRecord>& out;

    // `captured` defaults to the piece on `to`; en passant and castling pass it explicitly because
    // their byte 5 is not that piece.
    void add(int from, int to, int placed, int kind = KindOrdinary, int captured = -1) {
        MoveRecord m{};
        m.from = static_cast<std::uint8_t>(from);
        m.to = static_cast<std::uint8_t>(to);
        m.placed = static_cast<std::uint8_t>(placed);
        m.kind = static_cast<std::uint8_t>(kind);
        m.moving = static_cast<std::uint8_t>(board[from]);
        m.captured = static_cast<std::uint8_t>(captured < 0 ? board[to] : captured);
        out.push_back(m);
    }

    // A target that is empty or holds a capturable enemy piece.
    bool open(int to) const { return board[to] == Empty || isCapturable(board[to], side); }

    void steps(int from, const int* first, const int* last) {
        for (const int* s = first; s != last; ++s) {
            if (open(from + *s)) add(from, from + *s, board[from]);
        }
    }

    void rays(int from, const int (&offsets)[4]) {
        for (int step : offsets) {
            int to = from + step;
            // Empty squares add quiet moves until the first occupied square, which is taken only
            // if capturable.
            while (board[to] == Empty) {
                add(from, to, board[from]);
                to += step;
            }
            if (isCapturable(board[to], side)) add(from, to, board[from]);
        }
    }

    void pawnTo(int from, int to) {
        const int promotionRow = side == White ? 0 : 7;
        if (rowOf(to) != promotionRow) {
            add(from, to, board[from]);
            return;
        }
        // Promotions are listed knight, bishop, rook, queen, in the mover's colour.
        for (int piece : {WhiteKnight, WhiteBishop, WhiteRook, WhiteQueen}) {
            add(from, to, colouredCode(piece, side));
        }
    }

    void pawn(int from, int doublePushTo) {
        const int forward = side == White ? -16 : 16;
        const int startRow = side == White ? 6 : 1;
        if (board[from + forward] == Empty) {
            pawnTo(from, from + forward);
            if (rowOf(from) == startRow && board[from + 2 * forward] == Empty) {
                add(from, from + 2 * forward, board[from]);
            }
        }
        for (int to : {from + forward - 1, from + forward + 1}) {
            if (isCapturable(board[to], side)) pawnTo(from, to);
        }
        // Example: a black pawn on 0x43 beside a white pawn just pushed to 0x44 lands on 0x44 + 16
        // = 0x54, with byte 5 the white pawn.
        const bool besideVictim = doublePushTo == from - 1 || doublePushTo == from + 1;
        if (besideVictim && board[doublePushTo] == colouredCode(WhitePawn, -side)) {
            add(from, doublePushTo + forward, board[from], KindEnPassant, board[doublePushTo]);
        }
    }

    void castling() {
        const int home = side == White ? 0x70 : 0x00;
        const int rook = colouredCode(WhiteRook, side);
        if (board[home + 4] != colouredCode(WhiteKing, side)) return;
        const bool shortFree = board[home + 5] == Empty && board[home + 6] == Empty;
        // No rights are consulted, and attacks on the king's path are left to isLegal.
        if (shortFree && board[home + 7] == rook) {
            // White short is from 0x77 to 0x75, with the king going from 0x74 to 0x76.
            add(home + 7, home + 5, home + 4,
                side == White ? KindCastleWhiteShort : KindCastleBlackShort, home + 6);
        }
        const bool longFree =
            board[home + 3] == Empty && board[home + 2] == Empty && board[home + 1] == Empty;
        if (longFree && board[home] == rook) {
            add(home, home + 3, home + 4, side == White ? KindCastleWhiteLong : KindCastleBlackLong,
                home + 2);
        }
    }

    void piece(int from, int doublePushTo) {
        switch (kindOf(board[from])) {
            case WhitePawn:
                pawn(from, doublePushTo);
                break;
            case WhiteKnight:
                steps(from, std::begin(KnightJumps), std::end(KnightJumps));
                break;
            case WhiteBishop:
                rays(from, DiagonalSteps);
                break;
            case WhiteRook:
                rays(from, StraightSteps);
                break;
            case WhiteQueen:
                rays(from, DiagonalSteps);
                rays(from, StraightSteps);
                break;
            case WhiteKing:
                steps(from, std::begin(KingSteps), std::end(KingSteps));
                break;
            default:
                break;
        }
    }
};

}  // namespace

std::vector<MoveRecord> pseudoLegalMoves(const BoardArray& board, int side, int doublePushTo) {
    std::vector<MoveRecord> moves;
    Lister lister{board, side, moves};
    for (int s = 0; s <= 0x77; ++s) {
        if (isPlayingSquare(s) && isOwn(board[s], side)) lister.piece(s, doublePushTo);
    }
    lister.castling();
    return moves;
}

int enPassantVictim(const MoveRecord& move) {
    return isWhitePiece(move.moving) ? move.to + 16 : move.to - 16;
}

void makeMove(BoardArray& board, const MoveRecord& move) {
    if (isCastlingKind(move.kind)) {
        // The king is read before its home square is cleared, then put on byte 5, its landing
        // square.
        const std::int16_t king = board[move.placed];
        board[move.placed] = Empty;
        board[move.captured] = king;
    } else if (isEnPassantKind(move.kind)) {
        board[enPassantVictim(move)] = Empty;
    }
    board[move.from] = Empty;
    // Castling places the rook, taken from byte 4, because byte 2 holds a square there; other
    // moves place byte 2, the promoted piece on a promotion.
    board[move.to] = isCastlingKind(move.kind) ? move.moving : move.placed;
}

void castlingTransit(const MoveRecord& move, int (&squares)[2]) {
    // Short castling lands the king on 0x76 > 0x74, giving 0x75 and 0x76; long lands on 0x72,
    // giving 0x73 and 0x72.
    const bool kingSide = move.captured > move.placed;
    const int step = kingSide ? 1 : -1;
    squares[0] = move.placed + step;
    squares[1] = move.placed + 2 * step;
}

bool isLegal(const BoardArray& board, const MoveRecord& move, int side) {
    if (isCastlingKind(move.kind)) {
        int squares[2];
        castlingTransit(move, squares);
        // Tested on the board before the move, with the king still on its home square.
        return !inCheck(board, side) && !squareAttacked(board, squares[0], -side) &&
               !squareAttacked(board, squares[1], -side);
    }
    // Other moves are played on a copy, so the caller's board is left unchanged.
    BoardArray after = board;
    makeMove(after, move);
    return !inCheck(after, side);
}

}  // namespace tarnwick::test
