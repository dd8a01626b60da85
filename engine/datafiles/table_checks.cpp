/*
 * Holds the checks the data-file loaders run on tables before storing them. Each fault function
 * returns an empty string when its input agrees with the board geometry or fixed values, and
 * otherwise describes the first entry that differs. Expected values are computed here from rowOf,
 * colOf and isPlayingSquare, not read from any table. Row 0 is rank 8 and column 0 is file a, and
 * a row step is 16 cells while a column step is 1.
 */
#include "datafiles/table_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "state/make_terms.h"

namespace tarnwick {

namespace {

constexpr int LargestPawnMask = 126;  // last index of PawnFileValue
// The step of direction code d at index d - 1.
constexpr std::array<int, 8> DirectionSteps = {16, -16, -1, 1, -15, 15, -17, 17};

std::string cellText(long cell) {
    return std::to_string(cell);
}

// Two-letter name of a playing square: row 0 column 0 is a8. Any other cell is named by its
// number.
std::string squareName(int s) {
    if (!isPlayingSquare(s)) return "cell " + std::to_string(s);
    return {static_cast<char>('a' + colOf(s)), static_cast<char>('8' - rowOf(s))};
}

// A line table cell as "from a to b".
std::string pairText(long cell) {
    // The cell number is a * 120 + b, so cell 241 reads as a = 2, b = 1.
    const int a = static_cast<int>(cell / 120);
    const int b = static_cast<int>(cell % 120);
    return "from " + squareName(a) + " to " + squareName(b);
}

// Gives -1, 0 or 1 by the sign of x.
int sign(int x) {
    return (x > 0) - (x < 0);
}

// Direction code 1..8 is the position of the step in DirectionSteps plus one. It is 0 for cells
// off the board, for equal squares, or when the squares share no rank, file or diagonal. Example:
// rows -2 and cols -2 give the step -16 - 1 = -17, the seventh entry, so code 7. Every pair that
// passes the tests yields one of the eight steps, so find never reaches the end.
int expectedLineDirection(int a, int b) {
    if (!isPlayingSquare(a) || !isPlayingSquare(b) || a == b) return 0;
    const int rows = rowOf(b) - rowOf(a);
    const int cols = colOf(b) - colOf(a);
    if (rows != 0 && cols != 0 && std::abs(rows) != std::abs(cols)) return 0;
    const int step = 16 * sign(rows) + sign(cols);
    const auto* at = std::find(DirectionSteps.begin(), DirectionSteps.end(), step);
    return static_cast<int>(at - DirectionSteps.begin()) + 1;
}

// Gives 4 for a knight jump. Otherwise it gives 3, 1 or 2 for a king distance of 1, 2 or 3, and 0
// beyond that or off the board.
int expectedSquareRelation(int a, int b) {
    if (!isPlayingSquare(a) || !isPlayingSquare(b) || a == b) return 0;
    const int rows = std::abs(rowOf(a) - rowOf(b));
    const int cols = std::abs(colOf(a) - colOf(b));
    // Tested before the distance, because a knight jump also has distance 2. Rows 1 and cols 2
    // give product 2 and code 4, while rows 2 and cols 2 give 4 and fall through to code 1.
    if (rows * cols == 2) return 4;
    const int distance = std::max(rows, cols);
    if (distance == 1) return 3;
    if (distance == 2) return 1;
    if (distance == 3) return 2;
    return 0;
}

Piece startingPiece(int s) {
    constexpr std::array<Piece, 8> BackRank = {WhiteRook, WhiteKnight, WhiteBishop, WhiteQueen,
                                               WhiteKing, WhiteBishop, WhiteKnight, WhiteRook};
    if (!isPlayingSquare(s)) return OffBoard;
    const auto col = static_cast<std::size_t>(colOf(s));
    switch (rowOf(s)) {
        case 0:
            // Black's back rank is the white piece shifted by BlackPawn - WhitePawn, so each black
            // code must lie that far from its white one.
            return static_cast<Piece>(BackRank[col] + BlackPawn - WhitePawn);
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

// Each playing square must hold a code from Empty to BlackKing, and every other cell exactly
// OffBoard.
std::string boardCodesFault(const BoardArray& board) {
    for (long cell = BoardLo; cell <= BoardHi; ++cell) {
        int code = board[cell];
        bool fits = isPlayingSquare(static_cast<int>(cell)) ? code >= Empty && code <= BlackKing
                                                            : code == OffBoard;
        if (!fits) return "cell " + cellText(cell) + " holds " + std::to_string(code);
    }
    return {};
}

// Compares every cell, border cells included, with startingPiece. The loader runs it only after
// boardCodesFault has passed.
std::string startBoardFault(const BoardArray& board) {
    for (long cell = BoardLo; cell <= BoardHi; ++cell) {
        const int s = static_cast<int>(cell);
        if (board[cell] != startingPiece(s)) {
            return squareName(s) + " holds " + std::to_string(board[cell]) +
                   " in the start position, not " + std::to_string(startingPiece(s));
        }
    }
    return {};
}

// SquareList[k] must follow reading order: k = 1 is row 0 column 0 (a8) and k = 9 is row 1 column
// 0 (a7). The file counts 1..8 from the column and the rank 1..8 from the row, so a8 has rank 1.
std::string squareTablesFault(const OffsetArray<std::int16_t, 0, 64>& squareList,
                              const OffsetArray<std::int16_t, 0, 119>& fileOfSquare,
                              const OffsetArray<std::int16_t, 0, 119>& rankOfSquare) {
    for (int k = 1; k <= 64; ++k) {
        const int s = squareList[k];
        const int expected = squareAt((k - 1) / 8, (k - 1) % 8);
        if (s != expected) {
            return "SquareList[" + std::to_string(k) + "] = " + std::to_string(s) +
                   " is not square " + std::to_string(expected) + " of the reading order";
        }
        // Moves keep a pawn's file in its file's mask and take it out again
        // through the square it stands on: a square with another square's
        // file would leave a mask that indexes outside PawnFileValue.
        const int file = (k - 1) % 8 + 1;
        const int rank = (k - 1) / 8 + 1;
        if (fileOfSquare[s] != file) {
            return "square " + std::to_string(s) + " has file " + std::to_string(fileOfSquare[s]) +
                   ", not its own file " + std::to_string(file);
        }
        if (rankOfSquare[s] != rank) {
            return "square " + std::to_string(s) + " has rank " + std::to_string(rankOfSquare[s]) +
                   ", not its own rank " + std::to_string(rank);
        }
    }
    return {};
}

// steps points at entry 0 of the table. Entries 1..8 must equal DirectionSteps in order, and entry
// 0 is not looked at.
std::string directionStepsFault(const std::int16_t* steps) {
    for (std::size_t d = 1; d <= 8; ++d) {
        if (steps[d] != DirectionSteps[d - 1]) {
            return "direction step " + std::to_string(d) + " is " + std::to_string(steps[d]) +
                   ", not " + std::to_string(DirectionSteps[d - 1]);
        }
    }
    return {};
}

// Cell a * 120 + b must hold expectedLineDirection(a, b), so every cell whose a or b is not a
// playing square must hold 0.
std::string lineDirectionFault(std::int16_t code, long cell) {
    const int expected =
        expectedLineDirection(static_cast<int>(cell / 120), static_cast<int>(cell % 120));
    if (code == expected) return {};
    return "line direction " + pairText(cell) + " (entry " + cellText(cell) + ") is " +
           std::to_string(code) + ", not " + std::to_string(expected);
}

std::string squareRelationFault(std::int16_t code, long cell) {
    const int expected =
        expectedSquareRelation(static_cast<int>(cell / 120), static_cast<int>(cell % 120));
    if (code == expected) return {};
    return "square relation " + pairText(cell) + " (entry " + cellText(cell) + ") is " +
           std::to_string(code) + ", not " + std::to_string(expected);
}

// Only the pawns and rooks of both colours are held to fixed weights here, PawnWeight and
// RookWeight. The other entries pass unchecked.
std::string phaseWeightFault(const OffsetArray<std::int16_t, 0, 12>& phaseWeight) {
    struct Fixed {
        int piece;
        int weight;
    };
    for (Fixed f : {Fixed{WhitePawn, PawnWeight}, Fixed{BlackPawn, PawnWeight},
                    Fixed{WhiteRook, RookWeight}, Fixed{BlackRook, RookWeight}}) {
        if (phaseWeight[f.piece] != f.weight) {
            return "phase weight of piece " + std::to_string(f.piece) + " is " +
                   std::to_string(phaseWeight[f.piece]) + ", not " + std::to_string(f.weight);
        }
    }
    return {};
}

// Rows 1 to 6 must hold 1 << (6 - row): 32 on row 1 down to 1 on row 6, 63 per file. Rows 0 and 7
// may hold any value that is not negative, as long as each file, grouped by FileOfSquare, adds up
// to at most 126.
std::string pawnMaskFault(const OffsetArray<std::int16_t, 0, 119>& pawnMaskCode,
                          const OffsetArray<std::int16_t, 0, 119>& fileOfSquare) {
    std::array<int, 9> fileTotal{};
    for (int s = 0; s <= 0x77; ++s) {
        if (!isPlayingSquare(s)) continue;
        if (pawnMaskCode[s] < 0) return "pawn mask code of square " + cellText(s) + " is negative";
        const int row = rowOf(s);
        if (row >= 1 && row <= 6 && pawnMaskCode[s] != 1 << (6 - row)) {
            return "pawn mask code of " + squareName(s) + " is " + std::to_string(pawnMaskCode[s]) +
                   ", not " + std::to_string(1 << (6 - row));
        }
        fileTotal[static_cast<std::size_t>(fileOfSquare[s])] += pawnMaskCode[s];
    }
    for (int f = 1; f <= 8; ++f) {
        if (fileTotal[static_cast<std::size_t>(f)] > LargestPawnMask) {
            return "pawn mask codes of file " + std::to_string(f) + " add up to more than 126";
        }
    }
    return {};
}

// Every piece code from Empty to BlackKing on every playing square needs a key that is not zero
// and differs from every other key. seen maps each key to the index of its first owner.
std::string keyValuesFault(const std::int32_t* keys) {
    std::unordered_map<std::int32_t, int> seen;
    for (int s = 0; s <= 0x77; ++s) {
        if (!isPlayingSquare(s)) continue;
        for (int p = Empty; p <= BlackKing; ++p) {
            const int at = pieceSquareIndex(p, s);
            const std::int32_t key = keys[at];
            const std::string what =
                "the key of piece " + std::to_string(p) + " on " + squareName(s);
            if (key == 0) return what + " is zero";
            auto [first, fresh] = seen.emplace(key, at);
            if (!fresh) {
                const int other = first->second;
                // The earlier index i is read back as piece (i + 128) / 128 and cell (i + 128) %
                // 128, so i = 130 gives piece 2 on cell 2.
                const int otherSquare = (other + 128) % 128;
                return what + " equals the key of piece " + std::to_string((other + 128) / 128) +
                       " on " + squareName(otherSquare);
            }
        }
    }
    return {};
}

}  // namespace tarnwick
