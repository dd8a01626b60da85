/*
 * Checks that prim::RESTORE_CAPTURE takes the board after a quiescence move, plus that move's
 * record, and gives back the board and piece counts from before the move. Each case builds the
 * expected board and counts from the earlier placement. It then loads the later placement into a
 * fresh engine with its counts taken from that board, stores the record in Moves at index 7 and
 * calls the primitive through zero-based raw pointers. The cases cover en passant for both sides
 * (including a marked kind), an ordinary capture, a quiet move and promotions with and without a
 * capture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::setBoard;
using test::sq;

// Counts per piece code over playing squares only, so margin cells are never counted; the fill
// first means a reused array starts from zero.
void countPieces(const BoardArray& board, OffsetArray<std::int16_t, 0, 12>& counts) {
    counts.fill(0);
    for (int s = 0; s < 120; ++s) {
        if (isPlayingSquare(s) && board[s] != Empty) ++counts[board[s]];
    }
}

// Each case gives the position before and after a quiescence move; restoring
// the record on the later one must give back the earlier board and counts.
TEST(RestoreCapture, UndoesCapturesPromotionsEnPassantAndQuietEvasions) {
    struct Case {
        const char* before;
        const char* after;
        int side;
        MoveRecord move;
    };
    // The arguments go into the record in this parameter order, and the three trailing fields stay
    // zero.
    auto rec = [](const char* from, const char* to, int placed, int kind, int moving,
                  int captured) {
        return MoveRecord{static_cast<std::uint8_t>(sq(from)),
                          static_cast<std::uint8_t>(sq(to)),
                          static_cast<std::uint8_t>(placed),
                          static_cast<std::uint8_t>(kind),
                          static_cast<std::uint8_t>(moving),
                          static_cast<std::uint8_t>(captured),
                          0,
                          0,
                          0};
    };
    // In the en passant cases the taken pawn stands beside the destination, not on it: after e5xd6
    // the restore must bring a black pawn back to d5 and leave d6 empty. In the promotion cases
    // placed differs from moving, so the pawn, not the promoted piece, must return to the
    // from-square.
    const std::vector<Case> cases = {
        {"4k3/8/8/3pP3/8/8/8/4K3", "4k3/8/3P4/8/8/8/8/4K3", White,
         rec("e5", "d6", WhitePawn, KindEnPassant, WhitePawn, BlackPawn)},
        // A marked en passant kind (9: discovered check) is still en passant.
        {"4k3/8/8/3pP3/8/8/8/4K3", "4k3/8/3P4/8/8/8/8/4K3", White,
         rec("e5", "d6", WhitePawn, 9, WhitePawn, BlackPawn)},
        {"4k3/8/8/8/3pP3/8/8/4K3", "4k3/8/8/8/8/4p3/8/4K3", Black,
         rec("d4", "e3", BlackPawn, KindEnPassant, BlackPawn, WhitePawn)},
        {"4k3/8/8/4b3/8/5N2/8/4K3", "4k3/8/8/4N3/8/8/8/4K3", White,
         rec("f3", "e5", WhiteKnight, 0, WhiteKnight, BlackBishop)},
        {"4k3/8/8/8/8/8/8/R3K3", "4k3/8/8/8/8/8/R7/4K3", White,
         rec("a1", "a2", WhiteRook, 2, WhiteRook, Empty)},
        {"4kr2/4P3/8/8/8/8/8/4K3", "4kQ2/8/8/8/8/8/8/4K3", White,
         rec("e7", "f8", WhiteQueen, 0, WhitePawn, BlackRook)},
        {"4k3/8/8/8/8/8/3p4/5K2", "4k3/8/8/8/8/8/8/3n1K2", Black,
         rec("d2", "d1", BlackKnight, 0, BlackPawn, Empty)},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine();
        PositionState& pos = engine->pos;
        BoardArray expected{};
        setBoard(expected, c.before);
        OffsetArray<std::int16_t, 0, 12> expectedCounts{};
        countPieces(expected, expectedCounts);

        setBoard(pos.Board, c.after);
        // PieceCount must match the later board, so that a difference from expectedCounts shows
        // only what the restore itself changed.
        countPieces(pos.Board, pos.PieceCount);
        // The record goes at index 7 and the same index is passed by pointer, so the primitive
        // must find it there.
        pos.Moves[7] = c.move;
        std::int16_t side = static_cast<std::int16_t>(c.side);
        std::int32_t index = 7;
        // side and index are passed by address, and the arrays as pointers to their zero element.
        prim::RESTORE_CAPTURE(pos.Board.zero(), pos.PieceCount.zero(), &side, pos.Moves.zero(),
                              &index);

        EXPECT_EQ(pos.Board, expected) << c.before;
        EXPECT_EQ(pos.PieceCount, expectedCounts) << c.before;
    }
}

}  // namespace
}  // namespace tarnwick
