#include "datafiles/table_checks.h"

#include <algorithm>
#include <array>

#include "state/make_terms.h"

namespace tarnwick {

namespace {

constexpr int LargestPawnMask = 126;  // last index of PawnFileValue
constexpr std::array<int, 8> KingSteps = {-17, -16, -15, -1, 1, 15, 16, 17};

std::string cellText(long cell) {
    return std::to_string(cell);
}

}  // namespace

std::string boardCodesFault(const BoardArray& board) {
    for (long cell = BoardLo; cell <= BoardHi; ++cell) {
        int code = board[cell];
        bool fits = isPlayingSquare(static_cast<int>(cell)) ? code >= Empty && code <= BlackKing
                                                            : code == OffBoard;
        if (!fits) return "cell " + cellText(cell) + " holds " + std::to_string(code);
    }
    return {};
}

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

std::string directionStepsFault(const std::int16_t* steps) {
    std::array<int, 8> sorted{};
    std::copy(steps + 1, steps + 9, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    if (sorted != KingSteps) return "the direction steps are not the eight king steps";
    return {};
}

std::string lineDirectionFault(std::int16_t code, long cell) {
    if (code >= 0 && code <= 8) return {};
    return "line direction " + std::to_string(code) + " at entry " + cellText(cell) +
           " is not 0..8";
}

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

std::string pawnMaskFault(const OffsetArray<std::int16_t, 0, 119>& pawnMaskCode,
                          const OffsetArray<std::int16_t, 0, 119>& fileOfSquare) {
    std::array<int, 9> fileTotal{};
    for (int s = 0; s <= 0x77; ++s) {
        if (!isPlayingSquare(s)) continue;
        if (pawnMaskCode[s] < 0) return "pawn mask code of square " + cellText(s) + " is negative";
        fileTotal[static_cast<std::size_t>(fileOfSquare[s])] += pawnMaskCode[s];
    }
    for (int f = 1; f <= 8; ++f) {
        if (fileTotal[static_cast<std::size_t>(f)] > LargestPawnMask) {
            return "pawn mask codes of file " + std::to_string(f) + " add up to more than 126";
        }
    }
    return {};
}

}  // namespace tarnwick
