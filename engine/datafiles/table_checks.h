#pragma once
// Sanity checks of the tables read from the data files. The engine indexes
// other arrays with these values, so a value out of its range would read or
// write outside an array; each check returns what is wrong, or "" when
// nothing is.

#include <string>

#include "engine.h"

namespace tarnwick {

// Playing squares hold 0..12, every other cell 13.
std::string boardCodesFault(const BoardArray& board);

// SquareList[1..64] lists the playing squares in reading order, a8 .. h1 (the
// move generators walk the board's rows in that order themselves);
// FileOfSquare and RankOfSquare give each playing square its own file (1 for
// a .. 8 for h) and rank (1 for rank 8 .. 8 for rank 1).
std::string squareTablesFault(const OffsetArray<std::int16_t, 0, 64>& squareList,
                              const OffsetArray<std::int16_t, 0, 119>& fileOfSquare,
                              const OffsetArray<std::int16_t, 0, 119>& rankOfSquare);

// Entries 1..8 hold the eight king steps, each once.
std::string directionStepsFault(const std::int16_t* steps);

// Direction codes 0..8.
std::string lineDirectionFault(std::int16_t code, long cell);

// The pawns' and the rooks' weights are the ones that the moves subtract
// without looking them up: any other would leave the running material weight
// apart from the board's.
std::string phaseWeightFault(const OffsetArray<std::int16_t, 0, 12>& phaseWeight);

// Codes are not negative and the codes of one file add up to at most 126, so
// that every pawn mask stays a valid index of PawnFileValue.
std::string pawnMaskFault(const OffsetArray<std::int16_t, 0, 119>& pawnMaskCode,
                          const OffsetArray<std::int16_t, 0, 119>& fileOfSquare);

}  // namespace tarnwick
