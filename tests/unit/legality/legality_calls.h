#pragma once
// Calls into the check test and the legality filters with geometry tables
// computed from first principles and the kings found on the board, so that a
// test states only the position and the move.

#include <cstdint>
#include <string_view>

#include "engine.h"

namespace tarnwick::test {

const BoardTables& geometry();

// An ordinary move or promotion read off the board before it is made.
MoveRecord boardMove(const BoardArray& before, std::string_view from, std::string_view to,
                     int promotion = 0);
MoveRecord enPassantMove(const BoardArray& before, std::string_view from, std::string_view to);
// The castling records of the engine's table, by kind 11, 13, 15 or 17.
MoveRecord castlingMove(int kind);

// CHECK_GIVEN_BY_MOVE on the position after the move, for the king of
// `kingSide`; the record sits at `index` of a move list.
std::int16_t checkCode(const BoardArray& after, const MoveRecord& move, int kingSide,
                       long index = 2 * PlySegment + 7);

struct FilterAnswers {
    std::int16_t listed;   // MOVE_EXPOSES_KING with a skip triple that matches nothing
    std::int16_t capture;  // CAPTURE_EXPOSES_KING
    std::int16_t root;     // ROOT_MOVE_EXPOSES_KING
    bool boardRestored;    // the board was the same after each of the three calls
};

// The three filters on the position before the move, for the side `side`.
// `counts` defaults to the pieces on the board.
FilterAnswers filterMove(BoardArray& board, const MoveRecord& move, int side,
                         const OffsetArray<std::int16_t, 0, 12>* counts = nullptr);

// MOVE_EXPOSES_KING with an explicit skip triple.
std::int16_t listedWithSkip(BoardArray& board, const MoveRecord& move, int side,
                            std::uint8_t skipFrom, std::uint8_t skipTo, std::uint8_t skipPlaced);

}  // namespace tarnwick::test
