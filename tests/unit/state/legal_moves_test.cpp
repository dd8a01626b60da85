/*
 * Checks the engine's legal move list against the moves a seeded random game reports. For each of
 * several varied starts, four games of up to 100 moves are played, and at every position the two
 * lists must hold the same moves the same number of times. Any difference is printed as
 * from-to/placed/kind.
 */
#include "state/legal_moves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/chess_oracle.h"
#include "unit/state/random_game.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

std::string describe(const std::vector<MoveRecord>& moves) {
    std::string out;
    for (const MoveRecord& m : moves) {
        out += std::to_string(m.from) + "-" + std::to_string(m.to) + "/" +
               std::to_string(m.placed) + "/" + std::to_string(m.kind) + " ";
    }
    return out;
}

// Moves that one list has and the other lacks, compared by bytes 0-5.
std::vector<MoveRecord> missingFrom(const std::vector<MoveRecord>& a,
                                    const std::vector<MoveRecord>& b) {
    std::vector<MoveRecord> missing;
    for (const MoveRecord& m : a) {
        auto same = [&](const MoveRecord& x) { return test::sameMove(m, x); };
        // Comparing counts rather than presence also catches a move listed twice in one list but
        // once in the other.
        if (std::count_if(a.begin(), a.end(), same) != std::count_if(b.begin(), b.end(), same)) {
            missing.push_back(m);
        }
    }
    return missing;
}

TEST(LegalMoves, EqualTheReferenceOverRandomGames) {
    auto engine = test::makeTestEngine();
    long positions = 0;
    // The seed rises with every game, so each game differs from the others and a failure can be
    // repeated.
    unsigned seed = 900;
    for (const auto& start : test::variedStarts()) {
        for (int game = 0; game < 4; ++game) {
            test::RandomGame random(*engine, start, seed++);
            for (int n = 0; n < 100; ++n) {
                std::vector<MoveRecord> expected = random.moves();
                std::vector<MoveRecord> listed = legalMoves(*engine);
                ASSERT_EQ(describe(missingFrom(expected, listed)), "")
                    << start.placement << " move " << n;
                ASSERT_EQ(describe(missingFrom(listed, expected)), "")
                    << start.placement << " move " << n;
                ++positions;
                if (!random.step()) break;
            }
        }
    }
    // Games can end early, so this floor of 1500 positions ensures the test still checks enough of
    // them.
    EXPECT_GT(positions, 1500);
}

}  // namespace
}  // namespace tarnwick
