#pragma once
// Helpers shared by the test programs.

#include <string>
#include <string_view>

#include "engine.h"

namespace tarnwick::test {

// Path of a file that the build put beside the engine (data, key files).
std::string outputFile(const std::string& relative);

// Fills a board from the placement field of a FEN ("rnbqkbnr/pppppppp/8/...").
// Every cell that is not a playing square holds OffBoard.
void setBoard(BoardArray& board, std::string_view placement);

// The square of a name such as "e4".
Square sq(std::string_view name);

// Computes the geometry tables from first principles, independently of the
// data files: SquareList, FileOfSquare, RankOfSquare, Directions,
// LineDirection, SquareRelation, and entries 1..8 of OrderTable and
// EvasionTable (the direction steps).
void fillGeometry(BoardTables& tables);

}  // namespace tarnwick::test
