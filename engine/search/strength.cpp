#include "search/strength.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "search/root_iteration.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// The settings of the labels, each chosen by games
// (docs/strength-calibration.md); a level between two labels lies between
// them, its nodes on a logarithmic scale and its temperature on a linear one.
// Nodes rather than time keep the weaker levels as strong on a slow or busy
// machine as on a fast one (from 1350 up, a fast clock's share for the full
// strength can end a level's search first); even the weakest searches the
// first two iterations (some 30000 nodes in a middlegame), so its tactics are
// short-sighted but its scores are sound, and its weakness is in the choice.
struct LevelAnchor {
    int elo;
    double nodes;
    double temperatureCp;
};
constexpr LevelAnchor LevelAnchors[] = {
    {WeakestLevelElo, 160000, 62.4},
    {1100, 225000, 39.4},
    {1350, 300000, 22},
    {1500, 340000, 12.4},
    {1650, 368000, 6.4},
    // Just below the full strength a level searches at most about as many
    // nodes as the full strength does at a fast clock.
    {FullStrengthElo, 400000, 0},
};

// Scores at or below this are a mate against the move or a move that make
// refused: never chosen by a level unless it is the search's own choice.
constexpr std::int16_t LostMoveScore = -RootMateBound;

double uniformRandom(std::uint64_t& state) {
    // The top 53 bits as a fraction in [0, 1).
    return static_cast<double>(nextRandom(state) >> 11) * 0x1.0p-53;
}

}  // namespace

LevelSettings levelSettings(int elo) {
    const int clamped = std::clamp(elo, WeakestLevelElo, FullStrengthElo);
    if (clamped == FullStrengthElo) return {};
    std::size_t upper = 1;
    while (LevelAnchors[upper].elo < clamped) ++upper;
    const LevelAnchor& low = LevelAnchors[upper - 1];
    const LevelAnchor& high = LevelAnchors[upper];
    const double along = double(clamped - low.elo) / (high.elo - low.elo);
    LevelSettings level;
    level.nodeLimit =
        static_cast<std::uint64_t>(low.nodes * std::pow(high.nodes / low.nodes, along));
    level.temperatureCp = low.temperatureCp + along * (high.temperatureCp - low.temperatureCp);
    return level;
}

SearchLimits limitedToLevel(const SearchLimits& limits, const LevelSettings& level) {
    SearchLimits limited = limits;
    if (level.nodeLimit != 0 && (limits.nodeLimit == 0 || level.nodeLimit < limits.nodeLimit))
        limited.nodeLimit = level.nodeLimit;
    return limited;
}

std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

bool sameMove(const MoveRecord& a, const MoveRecord& b) {
    return a.from == b.from && a.to == b.to && a.placed == b.placed;
}

// The position of `move` in the root list.
long rootIndexOf(const PositionState& p, const MoveRecord& move) {
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        if (sameMove(p.Moves[i], move)) return i;
    }
    return -1;
}

}  // namespace

void chooseLevelMove(Engine& engine, const LevelSettings& level, std::uint64_t& random) {
    PositionState& p = engine.pos;
    if (level.temperatureCp <= 0 || p.lastRootIndex <= 0) return;
    // A mate in one is never overlooked, however weak the level.
    const long mate = mateInOneProbe(engine);
    if (mate >= 0) {
        p.bestMoveIndex = static_cast<std::int16_t>(mate);
        return;
    }
    // The scores of one completed iteration, all of one depth, are compared;
    // before one was completed the scores are ordering values. A mate that
    // the search found is played.
    const SearchState& s = engine.search;
    const std::vector<MoveRecord>& scored = s.completedRoot;
    if (scored.empty() || s.iterationBest > RootMateBound) return;
    std::int16_t best = LostMoveScore;
    for (const MoveRecord& m : scored) best = std::max(best, m.score);
    if (best <= LostMoveScore) return;
    // The search's own choice, which a deeper iteration cut short may have
    // found, counts as the best.
    const MoveRecord searched = p.Moves[p.bestMoveIndex];
    std::vector<double> weights(scored.size(), 0.0);
    double total = 0;
    for (std::size_t i = 0; i < scored.size(); ++i) {
        const bool isSearched = sameMove(scored[i], searched);
        if (!isSearched && scored[i].score <= LostMoveScore) continue;
        const double gap = isSearched ? 0 : best - scored[i].score;
        weights[i] = std::exp(-gap / level.temperatureCp);
        total += weights[i];
    }
    double pick = uniformRandom(random) * total;
    for (std::size_t i = 0; i < scored.size(); ++i) {
        pick -= weights[i];
        if (pick < 0 && weights[i] > 0) {
            const long index = rootIndexOf(p, scored[i]);
            if (index >= 0) p.bestMoveIndex = static_cast<std::int16_t>(index);
            return;
        }
    }
}

}  // namespace tarnwick
