// The levels below the full strength: what each level searches, the mate in
// one that no level misses, and the choice among the root moves, which varies
// with the seed, stays among the legal moves and deviates less the stronger
// the level.

#include "search/strength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "state/legal_moves.h"
#include "state/move_text.h"
#include "tarnwick/score_values.h"
#include "unit/search/root_fixture.h"

namespace tarnwick::test {
namespace {

// Out of the book, with many playable moves and no forced line.
constexpr const char* Middlegame =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9";

class Strength : public RootFixture {
  protected:
    struct Answer {
        std::string searched;  // the search's own best move
        std::string played;    // the level's choice
        int lossCp = 0;        // how much worse the choice scored in the last completed iteration
    };

    // Searches `position` from fresh tables as a level of `elo` does,
    // without a clock, up to `lastDepth`, and lets the level choose with
    // `seed`.
    Answer levelAnswer(const char* position, int elo, std::uint64_t seed,
                       int lastDepth = LastIterationDepth) {
        prepare(position);
        legal.clear();
        for (const MoveRecord& m : legalMoves(*engine)) legal.insert(coordinateText(m));
        // The listing used the root list as scratch.
        prepareRoot(*engine);
        const LevelSettings level = levelSettings(elo);
        const SearchLimits limits =
            limitedToLevel(SearchLimits{.timed = false, .lastDepth = lastDepth}, level);
        engine->search.nodeLimit = limits.nodeLimit;
        runSearch(*engine, limits);
        engine->search.nodeLimit = 0;
        Answer answer;
        answer.searched = coordinateText(p.Moves[p.bestMoveIndex]);
        chooseLevelMove(*engine, level, seed);
        answer.played = coordinateText(p.Moves[p.bestMoveIndex]);
        const std::vector<MoveRecord>& scored = engine->search.completedRoot;
        int best = -MateScore;
        for (const MoveRecord& m : scored) best = std::max<int>(best, m.score);
        for (const MoveRecord& m : scored) {
            if (answer.played != answer.searched && coordinateText(m) == answer.played)
                answer.lossCp = best - m.score;
        }
        return answer;
    }

    std::set<std::string> legal;  // the legal moves of the last position searched
};

TEST(StrengthSettings, WeakerLevelsSearchLessAndChooseMoreFreely) {
    const LevelSettings full = levelSettings(FullStrengthElo);
    EXPECT_EQ(full.nodeLimit, 0u);
    EXPECT_EQ(full.temperatureCp, 0);
    // Values outside the option's range are its ends.
    EXPECT_EQ(levelSettings(FullStrengthElo + 500).nodeLimit, 0u);
    EXPECT_EQ(levelSettings(0).nodeLimit, levelSettings(WeakestLevelElo).nodeLimit);
    LevelSettings stronger = levelSettings(FullStrengthElo - 1);
    EXPECT_GT(stronger.nodeLimit, 0u);
    for (int elo = FullStrengthElo - 100; elo >= WeakestLevelElo; elo -= 100) {
        const LevelSettings level = levelSettings(elo);
        EXPECT_LT(level.nodeLimit, stronger.nodeLimit) << elo;
        EXPECT_GT(level.temperatureCp, stronger.temperatureCp) << elo;
        stronger = level;
    }
}

TEST(StrengthSettings, TheTighterNodeLimitHolds) {
    struct Case {
        std::uint64_t asked;  // by "go nodes"; 0: none
        std::uint64_t level;  // by the level; 0: none
        std::uint64_t searched;
    };
    for (const Case& c : {Case{0, 2000, 2000}, Case{500, 2000, 500}, Case{9000, 2000, 2000},
                          Case{700, 0, 700}, Case{0, 0, 0}}) {
        SearchLimits asked;
        asked.nodeLimit = c.asked;
        const SearchLimits limited = limitedToLevel(asked, LevelSettings{.nodeLimit = c.level});
        EXPECT_EQ(limited.nodeLimit, c.searched) << c.asked << " " << c.level;
        EXPECT_EQ(limited.seconds, asked.seconds);
        EXPECT_EQ(limited.lastDepth, asked.lastDepth);
    }
}

TEST_F(Strength, EveryLevelPlaysAMateInOne) {
    struct Case {
        const char* position;
        std::set<std::string> mates;
    };
    const Case cases[] = {
        {"position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", {"d1d8"}},
        // Rook or queen on the back rank, among many other moves.
        {"position fen 6k1/5ppp/8/8/8/1Q6/5PPP/4R1K1 w - - 0 1", {"e1e8", "b3b8"}},
        // The queen on the first rank, or on g2 guarded by the rook.
        {"position fen 6k1/6pp/8/8/8/8/qr6/6K1 b - - 0 1", {"a2a1", "a2b1", "a2g2"}},
    };
    for (const Case& c : cases) {
        for (int elo : {WeakestLevelElo, 1300}) {
            for (std::uint64_t seed = 1; seed <= 20; ++seed) {
                const std::string played = levelAnswer(c.position, elo, seed).played;
                EXPECT_TRUE(c.mates.contains(played))
                    << c.position << " elo " << elo << " seed " << seed << ": " << played;
            }
        }
    }
}

TEST_F(Strength, WeakLevelVariesItsLegalMovesWithTheSeed) {
    std::set<std::string> played;
    int worse = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        const Answer answer = levelAnswer(Middlegame, WeakestLevelElo, seed);
        EXPECT_TRUE(legal.contains(answer.played)) << answer.played << " seed " << seed;
        played.insert(answer.played);
        if (answer.played != answer.searched) ++worse;
        // The same seed, the same choice.
        EXPECT_EQ(levelAnswer(Middlegame, WeakestLevelElo, seed).played, answer.played);
    }
    EXPECT_GE(played.size(), 3u);
    EXPECT_GT(worse, 0);
    EXPECT_LT(worse, 24);
}

// The weakest level gives away more than a stronger one on average, the full
// strength nothing.
TEST_F(Strength, StrongerLevelsLoseLessAndTheFullStrengthNothing) {
    // The full strength has no node limit: a fixed depth ends its search.
    auto loss = [&](int elo, int lastDepth = LastIterationDepth) {
        int total = 0;
        for (std::uint64_t seed = 1; seed <= 16; ++seed)
            total += levelAnswer(Middlegame, elo, seed, lastDepth).lossCp;
        return total;
    };
    const int weakest = loss(WeakestLevelElo);
    EXPECT_GT(weakest, 0);
    EXPECT_LT(loss(1100), weakest);
    EXPECT_EQ(loss(FullStrengthElo, 4), 0);
}

}  // namespace
}  // namespace tarnwick::test
