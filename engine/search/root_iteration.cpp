#include "search/root_iteration.h"

#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/move_order.h"
#include "search/poll.h"
#include "search/root_search.h"
#include "search/search_report.h"
#include "search/search_threads.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// From this ply on the quiescence declares bare material draws; right from
// the start when both sides are down to a few pieces.
constexpr std::uint8_t NoDrawCheck = 255;
constexpr std::uint8_t EarlyDrawCheck = 6;
constexpr int FewPieces = 4;
// Both sides below this material weight: the low-material rules apply.
constexpr int LowMaterialWeight = 500;
constexpr std::int16_t QuietExtensionSpan = 3;
constexpr std::int16_t CheckExtensionSpan = 5;

}  // namespace

void startSearchSettings(Engine& engine) {
    SearchState& s = engine.search;
    const PlyRecord& root = engine.pos.PlyState[0];
    const bool fewPieces = root.count(White) < FewPieces && root.count(Black) < FewPieces;
    s.drawCheckPly = fewPieces ? EarlyDrawCheck : NoDrawCheck;
    s.rootMoveSerial = 0;
    s.iterationBest = NoIterationBest;
    s.searchActive = 1;
    engine.pos.bestMoveIndex = 0;
    s.previousBestIndex = 0;
    s.quietExtensionSpan = QuietExtensionSpan;
    s.checkExtensionSpan = CheckExtensionSpan;
    const bool lowMaterial =
        root.weight(White) < LowMaterialWeight && root.weight(Black) < LowMaterialWeight;
    s.lowMaterialBonus = lowMaterial ? 1 : 0;
}

IterationEnd takeRootMoveResult(Engine& engine, long j, const RootMoveResult& result, bool report) {
    PositionState& p = engine.pos;
    const std::int16_t score = result.score;
    const bool complete = result.complete;
    SearchState& s = engine.search;
    // With several lines wanted, the whole block is written after the
    // iteration instead of a line for every new best.
    const bool reportBest = report && s.multiPv <= 1;
    const bool recordLines = report && s.multiPv > 1;
    MoveRecord& move = p.Moves[j];
    // The line of this move, read while the tables hold its search.
    if (recordLines && complete) recordRootLine(engine, j, score, result.line);
    // A score from a search that was cut short is never taken.
    if (score > s.iterationBest && complete) {
        s.iterationBest = score;
        if (score > RootMateBound) {
            if (report) noteNewBest(engine, j, score, reportBest, result.line);
            p.bestMoveIndex = static_cast<std::int16_t>(j);
            engine.search.mateFound[p.sideToMove] = 1;
            return IterationEnd::MateFound;
        }
        if (score < -RootMateBound) {
            // Mated, yet the best so far: the earlier best stays.
            if (j >= s.previousBestIndex) p.bestMoveIndex = s.previousBestIndex;
            // Never shown as it comes, but a search that ends here says
            // so in its last line.
            const long best = p.bestMoveIndex;
            if (report) rememberBest(engine, best, best == j ? score : p.Moves[best].score);
        } else {
            const bool shown = s.iterationDepth > 3 || s.reportEveryDepth;
            if (report) noteNewBest(engine, j, score, reportBest && shown, result.line);
            s.previousBestIndex = p.bestMoveIndex;
            p.bestMoveIndex = static_cast<std::int16_t>(j);
        }
        if (platform::secondsNow() >= s.deadline) return IterationEnd::Stopped;
        s.BestMoveKey[0] = static_cast<std::int16_t>(moveKey(move.moving, move.to));
        move.score = score;
        return IterationEnd::Completed;
    }
    if (platform::secondsNow() >= s.deadline) return IterationEnd::Stopped;
    move.score = score;
    return IterationEnd::Completed;
}

IterationEnd searchRootMoves(Engine& engine, long last, bool report) {
    SearchState& s = engine.search;
    if (s.threads != nullptr) return s.threads->searchIteration(engine, last, report);
    const auto depth = static_cast<std::uint8_t>(s.iterationDepth);
    // Every root move is made at ply 1, even one that ends the game.
    s.selDepth = 1;
    for (long j = 0; j <= last; ++j) {
        if (report) reportCurrentMove(engine, j);
        const auto serial = static_cast<std::uint8_t>(s.rootMoveSerial + 1);
        const std::int16_t score =
            rootSearch(engine, depth, FullWindowAlpha, FullWindowBeta, j, serial);
        s.totalNodes += static_cast<std::uint64_t>(s.nodeCount);
        if (s.rootMoveCosts != nullptr)
            s.rootMoveCosts->push_back({s.iterationDepth, j, s.nodeCount});
        const IterationEnd end =
            takeRootMoveResult(engine, j, {score, s.searchActive == 1}, report);
        if (end != IterationEnd::Completed) return end;
    }
    return IterationEnd::Completed;
}

long promoteBestMoves(Engine& engine) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    swapMoveFronts(p.Moves[0], p.Moves[p.bestMoveIndex]);
    long first = 1;
    if (s.previousBestIndex != p.bestMoveIndex && s.previousBestIndex != 0) {
        swapMoveFronts(p.Moves[1], p.Moves[s.previousBestIndex]);
        first = 2;
    }
    p.bestMoveIndex = 0;
    s.previousBestIndex = 1;
    return first;
}

long mateInOneProbe(Engine& engine) {
    PositionState& p = engine.pos;
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        if (engine.tables.CheckClass[p.Moves[i].kind] == 0) continue;
        if (mateProbeSearch(engine, i) == MateScore) return i;
    }
    return -1;
}

void sortRootMoves(Engine& engine, long first, long last) {
    sortMoves(engine.pos.Moves.zero(), first, last);
}

bool mateInOneFound(Engine& engine) {
    PositionState& p = engine.pos;
    auto& mateFound = engine.search.mateFound;
    if (mateFound[p.sideToMove] == 0) return false;
    const long mate = mateInOneProbe(engine);
    if (mate >= 0) {
        p.bestMoveIndex = static_cast<std::int16_t>(mate);
        return true;
    }
    mateFound[p.sideToMove] = 0;
    return false;
}

}  // namespace tarnwick
