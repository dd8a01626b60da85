#include "state/attacks.h"

#include <gtest/gtest.h>

#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/state/random_game.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

using test::sq;

TEST(SquareAttacked, SeesEachKindOfAttackerAndItsBlockers) {
    struct Case {
        const char* placement;
        const char* square;
        int by;
        bool attacked;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/3P4/4K3", "e3", White, true},   // pawn, capturing forward
        {"4k3/8/8/8/8/8/3P4/4K3", "d3", White, false},  // not straight ahead
        {"4k3/3p4/8/8/8/8/8/4K3", "e6", Black, true},   // black pawn captures downwards
        {"4k3/3p4/8/8/8/8/8/4K3", "e8", Black, false},
        {"4k3/8/8/8/8/8/8/N3K3", "b3", White, true},    // knight from a corner
        {"4k3/8/8/8/8/8/8/N3K3", "h2", White, false},   // no wrap across the board edge
        {"4k3/8/8/8/8/8/8/R3K3", "a8", White, true},    // rook along the file
        {"4k3/8/8/8/P7/8/8/R3K3", "a8", White, false},  // blocked by its own pawn
        {"4k3/8/8/8/8/8/8/R3K3", "d1", White, true},
        {"4k3/8/8/8/8/8/8/R3K3", "g1", White, false},  // the king blocks the rank
        {"4k3/8/8/8/8/8/8/B3K3", "h8", Black, false},  // colour matters
        {"4k3/8/8/8/8/8/6b1/4K3", "a8", Black, true},  // bishop along a long diagonal
        {"4k3/8/8/8/8/8/8/q3K3", "a5", Black, true},   // queen on a file
        {"4k3/8/8/8/8/8/8/q3K3", "e5", Black, true},   // and on a diagonal
        {"4k3/8/8/8/8/8/8/4K3", "d2", White, true},    // king's step
        {"4k3/8/8/8/8/8/8/4K3", "c3", White, false},
    };
    for (const Case& c : cases) {
        BoardArray board;
        test::setBoard(board, c.placement);
        EXPECT_EQ(squareAttacked(board, sq(c.square), c.by), c.attacked)
            << c.placement << " " << c.square;
    }
}

TEST(SquareAttacked, AgreesWithTheReferenceOverRandomGames) {
    auto engine = test::makeTestEngine();
    long compared = 0;
    unsigned seed = 500;
    for (const auto& start : test::variedStarts()) {
        test::RandomGame game(*engine, start, seed++);
        for (int n = 0; n < 60; ++n) {
            const BoardArray& board = engine->pos.Board;
            for (int square = 0; square <= 0x77; ++square) {
                if (!isPlayingSquare(square)) continue;
                for (int side : {White, Black}) {
                    ASSERT_EQ(squareAttacked(board, square, side),
                              test::isAttacked(board, square, side))
                        << start.placement << " move " << n << " square " << square << " side "
                        << side;
                    ++compared;
                }
            }
            if (!game.step()) break;
        }
    }
    EXPECT_GT(compared, 50000);
}

}  // namespace
}  // namespace tarnwick
