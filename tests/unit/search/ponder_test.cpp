// Thinking on the opponent's time: when the root list may be narrowed.

#include "search/ponder.h"

#include <gtest/gtest.h>

#include "unit/search/root_fixture.h"

namespace tarnwick::test {
namespace {

class Ponder : public RootFixture {};

TEST_F(Ponder, NeverNarrowsOneOrTwoRootMoves) {
    struct Case {
        const char* position;
        long lastRootIndex;
    };
    const Case cases[] = {
        // Only Bf1-e2 answers the rook's check.
        {"position fen k3r3/8/8/8/8/8/3P1P2/3RKB2 w - - 0 1", 0},
        // Not in check: a5-a6 and b5-b6, the king is boxed in by the queen.
        {"position fen 2k5/8/8/PP6/8/8/5q2/7K w - - 0 1", 1},
    };
    for (const Case& c : cases) {
        prepare(c.position);
        ASSERT_EQ(p.lastRootIndex, c.lastRootIndex) << c.position;
        const PonderSummary summary = ponder(*engine, 7);
        // The fourth iteration, the first that may narrow, was completed.
        EXPECT_GE(summary.iterationsCompleted, 3) << c.position;
        EXPECT_EQ(summary.narrowestLast, c.lastRootIndex) << c.position;
    }
}

TEST_F(Ponder, NarrowsAWideRootButNotOneInCheck) {
    // Many moves of this middlegame lose material: from the fourth iteration
    // on they fall out of the list.
    prepare("position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const long wide = p.lastRootIndex;
    PonderSummary summary = ponder(*engine, 5);
    EXPECT_EQ(summary.iterationsCompleted, 4);
    EXPECT_LT(summary.narrowestLast, wide);

    // In check every answer stays, however bad: c3, Bd2, Nc3, Nd2, Qd2, Ke2.
    prepare("position startpos moves e2e4 e7e5 d2d4 f8b4");
    ASSERT_EQ(p.lastRootIndex, 5);
    summary = ponder(*engine, 6);
    EXPECT_GE(summary.iterationsCompleted, 3);
    EXPECT_EQ(summary.narrowestLast, 5);
}

}  // namespace
}  // namespace tarnwick::test
