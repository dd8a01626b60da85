/*
 * Works out the rules of chess directly on the board array, where rows lie 16 squares apart.
 * Attacks are found by asking each piece whether it reaches a square, and moves are listed square
 * by square through the Lister helper. Legality is judged by playing a record with boardAfter and
 * testing the mover's king with inCheck. Castling rights are four bits built by castlingBit, read
 * from an engine array or a FEN field and updated by rightsAfter. Move records are compared and
 * ordered by their first six bytes through moveBytes.
 */
#include "support/chess_oracle.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <tuple>

namespace tarnwick::test {

namespace {

// Each offset is 16 per row plus the column change, the same form as the step in lineClear: -33 is
// two rows towards row 0 and one column left, 18 is one row down and two columns right.
constexpr int KnightJumps[] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int KingSteps[] = {-17, -16, -15, -1, 1, 15, 16, 17};
// The order of offsets sets the order in which ray moves are listed: up, left, right, then down.
constexpr int StraightSteps[] = {-16, -1, 1, 16};
constexpr int DiagonalSteps[] = {-17, -15, 15, 17};

// Returns -1, 0 or 1.
int sign(int x) {
    return (x > 0) - (x < 0);
}

bool isOwn(int code, int side) {
    // White and Black work as opposite numbers, so callers pass -side for the other side.
    return side == White ? isWhitePiece(code) : isBlackPiece(code);
}

bool isCapturable(int code, int side) {
    // Kings are never taken, so an enemy king counts as neither empty nor capturable and blocks
    // the move like an own piece.
    return isOwn(code, -side) && kindOf(code) != WhiteKing;
}

CastlingRights castlingBit(int side, bool kingSide) {
    // Bit 0 is white short, 1 white long, 2 black short and 3 black long: black long gives 1u <<
    // (2 + 1) = 8.
    return 1u << ((side == White ? 0 : 2) + (kingSide ? 0 : 1));
}

// ---------------------------------------------------------------- attacks

// Every square strictly between two squares on one line is empty.
bool lineClear(const BoardArray& board, int from, int to) {
    // Needs distinct squares on one row, column or diagonal, or the steps never land on `to`.
    // Example: from 0x70 to 0x74 gives step 0 + 1 = 1, so 0x71 to 0x73 are checked.
    const int step = 16 * sign(rowOf(to) - rowOf(from)) + sign(colOf(to) - colOf(from));
    for (int s = from + step; s != to; s += step) {
        if (board[s] != Empty) return false;
    }
    return true;
}

// Whether the piece on `from` attacks `to`, by the rows and columns between
// them rather than by walking rays out of the target.
bool pieceAttacks(const BoardArray& board, int from, int to) {
    const int piece = board[from];
    const int dr = rowOf(to) - rowOf(from);
    const int dc = colOf(to) - colOf(from);
    // A piece never attacks its own square.
    if (dr == 0 && dc == 0) return false;
    const bool straight = dr == 0 || dc == 0;
    const bool diagonal = std::abs(dr) == std::abs(dc);
    switch (kindOf(piece)) {
        case WhitePawn:  // captures one row forward: towards row 0 for white
            return std::abs(dc) == 1 && dr == (isWhitePiece(piece) ? -1 : 1);
        case WhiteKnight:
            // Only distances of 1 and 2, in either order and either sign, give a product of
            // magnitude 2.
            return std::abs(dr * dc) == 2;
        case WhiteBishop:
            return diagonal && lineClear(board, from, to);
        case WhiteRook:
            return straight && lineClear(board, from, to);
        case WhiteQueen:
            return (straight || diagonal) && lineClear(board, from, to);
        case WhiteKing:
            return std::max(std::abs(dr), std::abs(dc)) == 1;
        default:
            return false;
    }
}

// ------------------------------------------------------------------ moves

struct Lister {
    // References only: the Lister must not outlive the board, context and output vector it was
    // built on.
    const BoardArray& board;
    int side;
    const MoveContext& context;
    std::vector<MoveRecord>& out;

    // `captured` defaults to whatever stands on `to`, which is Empty for a quiet move. En passant
    // and castling pass it explicitly because their byte 5 is not the piece on the target.
    // `moving` is always the piece on `from`.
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

    // The off-board margin stops every step and ray at the edge.
    void steps(int from, const int* first, const int* last) {
        for (const int* s = first; s != last; ++s) {
            const int to = from + *s;
            // Own pieces and kings are skipped.
            if (board[to] == Empty || isCapturable(board[to], side)) add(from, to, board[from]);
        }
    }

    void rays(int from, const int (&offsets)[4]) {
        for (int step : offsets) {
            int to = from + step;
            // Each empty square adds a quiet move; the first occupied square ends the ray and is
            // taken only if capturable.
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
        // Promotions are listed knight, bishop, rook, queen, each with the promoted piece of the
        // mover's colour in byte 2.
        for (int piece : {WhiteKnight, WhiteBishop, WhiteRook, WhiteQueen}) {
            add(from, to, colouredCode(piece, side));
        }
    }

    void pawn(int from) {
        const int forward = side == White ? -16 : 16;
        const int startRow = side == White ? 6 : 1;
        if (board[from + forward] == Empty) {
            pawnTo(from, from + forward);
            // Being inside this branch, the double push also needs the single-step square empty.
            if (rowOf(from) == startRow && board[from + 2 * forward] == Empty) {
                add(from, from + 2 * forward, board[from]);
            }
        }
        for (int to : {from + forward - 1, from + forward + 1}) {
            if (isCapturable(board[to], side)) pawnTo(from, to);
        }
        // Example: a white pawn on 0x34 beside a black pawn just pushed to 0x33 lands on 0x33 - 16
        // = 0x23. Byte 5 holds the black pawn even though 0x23 is empty.
        const int victim = context.doublePushTo;
        const bool besideVictim = victim == from - 1 || victim == from + 1;
        if (besideVictim && board[victim] == colouredCode(WhitePawn, -side)) {
            add(from, victim + forward, board[from], KindEnPassant, board[victim]);
        }
    }

    // Only rights and the board are checked here; check and attacked squares on the king's path
    // are left to isLegal.
    void castling() {
        const int home = side == White ? 0x70 : 0x00;
        const int rook = colouredCode(WhiteRook, side);
        if (board[home + 4] != colouredCode(WhiteKing, side)) return;
        const bool shortFree = board[home + 5] == Empty && board[home + 6] == Empty;
        if ((context.castling & castlingBit(side, true)) != 0 && shortFree &&
            board[home + 7] == rook) {
            // The record is the rook's move from its corner, with the king's home in byte 2 and
            // its landing square in byte 5. White short is from 0x77 to 0x75, with 0x74 and 0x76.
            add(home + 7, home + 5, home + 4,
                side == White ? KindCastleWhiteShort : KindCastleBlackShort, home + 6);
        }
        const bool longFree =
            board[home + 3] == Empty && board[home + 2] == Empty && board[home + 1] == Empty;
        // Long castling also needs the square next to the rook empty, though the king never
        // crosses it.
        if ((context.castling & castlingBit(side, false)) != 0 && longFree && board[home] == rook) {
            add(home, home + 3, home + 4, side == White ? KindCastleWhiteLong : KindCastleBlackLong,
                home + 2);
        }
    }

    void piece(int from) {
        switch (kindOf(board[from])) {
            case WhitePawn:
                pawn(from);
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
                // Diagonal rays come before straight ones, which fixes the order of the queen's
                // moves.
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

// A tuple of references to bytes 0-5, so that == and < compare them lexicographically in this
// order.
auto moveBytes(const MoveRecord& m) {
    return std::tie(m.from, m.to, m.placed, m.kind, m.moving, m.captured);
}

}  // namespace

std::vector<Square> attackersOf(const BoardArray& board, int square, int bySide) {
    std::vector<Square> found;
    // Squares are scanned upward and isPlayingSquare skips the margin, so the result comes out in
    // ascending order.
    for (int s = 0; s <= 0x77; ++s) {
        if (isPlayingSquare(s) && isOwn(board[s], bySide) && pieceAttacks(board, s, square)) {
            found.push_back(static_cast<Square>(s));
        }
    }
    return found;
}

bool isAttacked(const BoardArray& board, int square, int bySide) {
    return !attackersOf(board, square, bySide).empty();
}

int findKing(const BoardArray& board, int side) {
    for (int s = 0; s <= 0x77; ++s) {
        // The first matching king in scan order is returned.
        if (isPlayingSquare(s) && board[s] == colouredCode(WhiteKing, side)) return s;
    }
    return -1;
}

bool inCheck(const BoardArray& board, int side) {
    const int king = findKing(board, side);
    // A board without this side's king is never in check.
    return king >= 0 && isAttacked(board, king, -side);
}

CastlingRights castlingRightsOf(const OffsetArray<std::uint8_t, 0, 119>& castleRight) {
    CastlingRights rights = NoCastlingRights;
    // Only an entry of exactly 1 counts as a right.
    if (castleRight[RightWhiteShort] == 1) rights |= castlingBit(White, true);
    if (castleRight[RightWhiteLong] == 1) rights |= castlingBit(White, false);
    if (castleRight[RightBlackShort] == 1) rights |= castlingBit(Black, true);
    if (castleRight[RightBlackLong] == 1) rights |= castlingBit(Black, false);
    return rights;
}

CastlingRights castlingRightsOf(std::string_view fenField) {
    CastlingRights rights = NoCastlingRights;
    // Other characters are ignored, so "-" yields no rights and a repeated letter changes nothing.
    for (char c : fenField) {
        if (c == 'K') rights |= castlingBit(White, true);
        if (c == 'Q') rights |= castlingBit(White, false);
        if (c == 'k') rights |= castlingBit(Black, true);
        if (c == 'q') rights |= castlingBit(Black, false);
    }
    return rights;
}

CastlingRights rightsAfter(CastlingRights rights, const MoveRecord& move) {
    // A castling record is the rook's move; its king leaves home as well.
    const int mover = isWhitePiece(move.moving) ? White : Black;
    // The mover is the piece in byte 4. For a castling record that piece is the rook, which is why
    // the kind is tested as well.
    if (kindOf(move.moving) == WhiteKing || isCastlingKind(move.kind)) {
        rights &= ~(castlingBit(mover, true) | castlingBit(mover, false));
    }
    struct Corner {
        int square;
        CastlingRights right;
    };
    // These are the rooks' start corners, and moving from one or capturing onto one drops that
    // castling. Example: a capture landing on 0x07 clears black short, the value 4.
    const Corner corners[] = {{0x77, castlingBit(White, true)},
                              {0x70, castlingBit(White, false)},
                              {0x07, castlingBit(Black, true)},
                              {0x00, castlingBit(Black, false)}};
    for (const Corner& corner : corners) {
        if (move.from == corner.square || move.to == corner.square) rights &= ~corner.right;
    }
    return rights;
}

int doublePushOf(const BoardArray& board, const MoveRecord& lastMove) {
    const bool pawn = kindOf(lastMove.moving) == WhitePawn;
    // 32 is two rows on this board.
    const bool twoRows = std::abs(lastMove.to - lastMove.from) == 32;
    // The pawn must still stand on its landing square on the board given.
    const bool stillThere = board[lastMove.to] == lastMove.moving;
    return pawn && twoRows && stillThere ? lastMove.to : -1;
}

std::vector<MoveRecord> pseudoLegalMoves(const BoardArray& board, int side,
                                         const MoveContext& context) {
    std::vector<MoveRecord> moves;
    Lister lister{board, side, context, moves};
    for (int s = 0; s <= 0x77; ++s) {
        if (isPlayingSquare(s) && isOwn(board[s], side)) lister.piece(s);
    }
    // Castling is listed after every piece move.
    lister.castling();
    return moves;
}

bool isLegal(const BoardArray& board, const MoveRecord& move, int side) {
    if (isCastlingKind(move.kind)) {
        // The test runs on the board before the move, with the king still home; both squares the
        // king crosses and lands on must be unattacked by the other side.
        int squares[2];
        castlingTransit(move, squares);
        return !inCheck(board, side) && !isAttacked(board, squares[0], -side) &&
               !isAttacked(board, squares[1], -side);
    }
    return !inCheck(boardAfter(board, move), side);
}

std::vector<MoveRecord> legalMoves(const BoardArray& board, int side, const MoveContext& context) {
    std::vector<MoveRecord> legal;
    for (const MoveRecord& m : pseudoLegalMoves(board, side, context)) {
        if (isLegal(board, m, side)) legal.push_back(m);
    }
    return legal;
}

int enPassantVictim(const MoveRecord& move) {
    // The taken pawn stands one row behind the landing square from the mover's view: a white pawn
    // landing on 0x23 takes the pawn on 0x33.
    return isWhitePiece(move.moving) ? move.to + 16 : move.to - 16;
}

BoardArray boardAfter(const BoardArray& board, const MoveRecord& move) {
    BoardArray after = board;
    // For castling, byte 2 is the king's home and byte 5 its landing square, and the king moves
    // before the rook. White short: 0x74 is emptied and the king goes to 0x76, then 0x77 is
    // emptied and the rook goes to 0x75.
    if (isCastlingKind(move.kind)) {
        after[move.placed] = Empty;
        after[move.captured] = board[move.placed];
    } else if (isEnPassantKind(move.kind)) {
        after[enPassantVictim(move)] = Empty;
    }
    after[move.from] = Empty;
    // Castling places `moving`, the rook, because byte 2 holds a square there. Other moves place
    // byte 2, which is the promoted piece on a promotion.
    after[move.to] = isCastlingKind(move.kind) ? move.moving : move.placed;
    return after;
}

void castlingTransit(const MoveRecord& move, int (&squares)[2]) {
    // The king steps towards the rook's side. Short castling lands on 0x76 > 0x74 and gives 0x75
    // and 0x76; long lands on 0x72 and gives 0x73 and 0x72.
    const int step = move.captured > move.placed ? 1 : -1;
    squares[0] = move.placed + step;
    squares[1] = move.placed + 2 * step;
}

bool sameMove(const MoveRecord& a, const MoveRecord& b) {
    // Score and any bytes after byte 5 are ignored.
    return moveBytes(a) == moveBytes(b);
}

bool ByMoveBytes::operator()(const MoveRecord& a, const MoveRecord& b) const {
    // Consistent with sameMove: two records are equivalent under this order exactly when sameMove
    // holds.
    return moveBytes(a) < moveBytes(b);
}

}  // namespace tarnwick::test
