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

// The board holds the start position of chess, margins included.
std::string startBoardFault(const BoardArray& board);

// SquareList[1..64] lists the playing squares in reading order, a8 .. h1 (the
// move generators walk the board's rows in that order themselves);
// FileOfSquare and RankOfSquare give each playing square its own file (1 for
// a .. 8 for h) and rank (1 for rank 8 .. 8 for rank 1).
std::string squareTablesFault(const OffsetArray<std::int16_t, 0, 64>& squareList,
                              const OffsetArray<std::int16_t, 0, 119>& fileOfSquare,
                              const OffsetArray<std::int16_t, 0, 119>& rankOfSquare);

// Entries 1..8 hold the eight king steps in the order of the direction codes
// (the rook lines, then the bishop lines): the generators walk them in that
// order and the line table names them by it.
std::string directionStepsFault(const std::int16_t* steps);

// Entry a * 120 + b of the line table: the direction code 1..8 of the line
// from square a to square b, 0 when they share none (or a cell is off the
// board); of the relation table: 3 for a king step, 4 for a knight jump, 1
// and 2 for other squares at king distance 2 and 3, else 0. Both follow from
// the board alone, so each entry is compared with its computed value.
std::string lineDirectionFault(std::int16_t code, long cell);
std::string squareRelationFault(std::int16_t code, long cell);

// The pawns' and the rooks' weights are the ones that the moves subtract
// without looking them up: any other would leave the running material weight
// apart from the board's.
std::string phaseWeightFault(const OffsetArray<std::int16_t, 0, 12>& phaseWeight);

// Codes are not negative and the codes of one file add up to at most 126, so
// that every pawn mask stays a valid index of PawnFileValue; a pawn on rank 2
// adds bit 0 to its file's mask, up to rank 7 adding bit 5.
std::string pawnMaskFault(const OffsetArray<std::int16_t, 0, 119>& pawnMaskCode,
                          const OffsetArray<std::int16_t, 0, 119>& fileOfSquare);

// Keys of one key table, for every piece code 0..12 on every playing square:
// none is zero and no two are equal, else positions that differ would share a
// key. `keys` is indexed by pieceSquareIndex.
std::string keyValuesFault(const std::int32_t* keys);

}  // namespace tarnwick
