/*
 * Builds random test positions and formats boards for failure messages. randomPosition starts each
 * attempt from an all-empty placement. A Builder tied to the caller's generator and that position
 * then puts down optional castling kings and rooks, both kings, extra pieces and an optional
 * double-pushed pawn, in that order. The attempt is thrown away and redone when the kings touch,
 * when the side that just moved is in check or, unless the options allow it, when the side to move
 * is in check. placementOf and pieceCountOf only read a finished board.
 */
#include "support/random_position.h"

#include <cstdlib>

#include "support/chess_oracle.h"
#include "support/test_support.h"

namespace tarnwick::test {

namespace {

// Pawns come more often than pieces, as in real games.
constexpr Piece ExtraPieceChoices[] = {
    WhitePawn,   WhitePawn,   WhitePawn, WhitePawn,   WhiteKnight, WhiteKnight,
    WhiteBishop, WhiteBishop, WhiteRook, WhiteRook,   WhiteQueen,  BlackPawn,
    BlackPawn,   BlackPawn,   BlackPawn, BlackKnight, BlackKnight, BlackBishop,
    BlackBishop, BlackRook,   BlackRook, BlackQueen,
};

// Holds references only, so every draw advances the caller's generator and a fixed seed repeats
// the same positions.
struct Builder {
    std::mt19937& rng;
    RandomPosition& pos;

    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    int randomSquare() { return squareAt(uniform(0, 7), uniform(0, 7)); }

    // Retries random squares until one is Empty; the defaults put at most 26 extras, two kings and
    // four rooks down, so a free square remains.
    int emptySquare() {
        for (;;) {
            const int s = randomSquare();
            if (pos.board[s] == Empty) return s;
        }
    }

    // A white home of 0x70 is row 7, rank 1 in sq's numbering; the king goes four columns in, and
    // each rook stands with chance 0.75 in column 0 or 7.
    void castlingSetup(int side) {
        const int home = side == White ? 0x70 : 0x00;
        pos.board[home + 4] = static_cast<Piece>(colouredCode(WhiteKing, side));
        if (chance(0.75)) pos.board[home] = static_cast<Piece>(colouredCode(WhiteRook, side));
        if (chance(0.75)) pos.board[home + 7] = static_cast<Piece>(colouredCode(WhiteRook, side));
    }

    // Adds a king only when castlingSetup has not already placed one, so each side ends with
    // exactly one.
    void placeKing(int side) {
        if (findKing(pos.board, side) < 0) {
            pos.board[emptySquare()] = static_cast<Piece>(colouredCode(WhiteKing, side));
        }
    }

    // count is the number of draws, not of pieces placed: a pawn drawn for row 0 or 7 is dropped
    // and the square stays empty.
    void placeExtras(int count) {
        for (int i = 0; i < count; ++i) {
            const Piece code = ExtraPieceChoices[uniform(0, std::size(ExtraPieceChoices) - 1)];
            const int s = emptySquare();
            const bool pawn = kindOf(code) == WhitePawn;
            if (pawn && (rowOf(s) == 0 || rowOf(s) == 7)) continue;
            pos.board[s] = code;
        }
    }

    // An enemy pawn that has just advanced two squares, with a pawn of the side
    // to move beside it; the squares it passed are emptied.
    void enPassantSetup() {
        // With White to move the black pawn stands on row 3 and back is -16, one row toward rank
        // 8; column 4 puts it on e5, the captor on d5 or f5, and empties e6 and e7.
        const int side = pos.side;
        const int row = side == White ? 3 : 4;
        const int col = uniform(0, 7);
        // An edge column has one neighbour only, so the captor's column is forced there.
        const int captor = col == 0 ? 1 : col == 7 ? 6 : col + (chance(0.5) ? 1 : -1);
        const int victim = squareAt(row, col);
        const int back = side == White ? -16 : 16;
        const int touched[] = {victim, squareAt(row, captor), victim + back, victim + 2 * back};
        // Leaves the board unchanged if any of the four squares holds a king, so kings are never
        // overwritten; other pieces there are replaced.
        for (int s : touched) {
            if (kindOf(pos.board[s]) == WhiteKing) return;
        }
        pos.board[victim] = static_cast<Piece>(colouredCode(WhitePawn, -side));
        pos.board[touched[1]] = static_cast<Piece>(colouredCode(WhitePawn, side));
        pos.board[victim + back] = Empty;
        pos.board[victim + 2 * back] = Empty;
        pos.doublePushTo = victim;
    }
};

bool kingsTouch(const BoardArray& board) {
    const int w = findKing(board, White);
    const int b = findKing(board, Black);
    return std::abs(rowOf(w) - rowOf(b)) <= 1 && std::abs(colOf(w) - colOf(b)) <= 1;
}

}  // namespace

RandomPosition randomPosition(std::mt19937& rng, const RandomPositionOptions& options) {
    for (;;) {
        RandomPosition pos;
        setBoard(pos.board, "8/8/8/8/8/8/8/8");
        Builder build{rng, pos};
        pos.side = build.chance(0.5) ? White : Black;
        for (int side : {White, Black}) {
            if (build.chance(options.castlingSetupChance)) build.castlingSetup(side);
        }
        build.placeKing(White);
        build.placeKing(Black);
        build.placeExtras(build.uniform(0, options.maxExtraPieces));
        if (build.chance(options.enPassantChance)) build.enPassantSetup();
        // Both kings are on the board here, since nothing after placeKing removes one, so
        // kingsTouch finds both.
        if (kingsTouch(pos.board) || inCheck(pos.board, -pos.side)) continue;
        if (!options.sideToMoveMayBeInCheck && inCheck(pos.board, pos.side)) continue;
        return pos;
    }
}

std::string placementOf(const BoardArray& board) {
    // The piece code indexes letters, so codes 1..6 print as upper case and 7..12 as lower case;
    // anything else, OffBoard included, prints '?'.
    static const char letters[] = ".PNBRQKpnbrqk";
    std::string text;
    for (int row = 0; row < 8; ++row) {
        int gap = 0;
        for (int col = 0; col < 8; ++col) {
            const int code = board[squareAt(row, col)];
            if (code == Empty) {
                ++gap;
                continue;
            }
            // A run of empty squares becomes one digit, e.g. a row with one white pawn in column 3
            // prints "3P4".
            if (gap > 0) text += static_cast<char>('0' + gap);
            gap = 0;
            text += code >= 1 && code <= 12 ? letters[code] : '?';
        }
        if (gap > 0) text += static_cast<char>('0' + gap);
        if (row < 7) text += '/';
    }
    return text;
}

OffsetArray<std::int16_t, 0, 12> pieceCountOf(const BoardArray& board) {
    OffsetArray<std::int16_t, 0, 12> counts{};
    // Scans the margin cells too but counts playing squares only, so values stored off the board
    // are ignored.
    for (int s = 0; s <= 0x77; ++s) {
        const int code = board[s];
        if (isPlayingSquare(s) && code >= 1 && code <= 12) ++counts[code];
    }
    return counts;
}

}  // namespace tarnwick::test
