#include "search/search_report.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/timer.h"
#include "search/hash_usage.h"
#include "search/interface_link.h"
#include "search/principal_variation.h"
#include "search/root_iteration.h"
#include "state/legal_moves.h"
#include "state/move_text.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// Short searches stay quiet: root moves are named only after this long.
constexpr double CurrentMoveQuietSeconds = 1.0;

double secondsSearched(const SearchState& s) {
    return std::max(0.0, platform::secondsNow() - s.searchStart);
}

// Built by appending: GCC 12 warns falsely about chained concatenation.
void appendField(std::string& line, std::string_view name, long long value) {
    line.append(" ").append(name).append(" ").append(std::to_string(value));
}

// `multiPv` 0 leaves the field out: a single line needs no number.
std::string formatInfo(const Engine& engine, const ReportedLine& r, int multiPv) {
    const SearchState& s = engine.search;
    const double elapsed = secondsSearched(s);
    const auto millis = static_cast<long long>(elapsed * 1000.0);
    std::string line = "info";
    appendField(line, "depth", r.depth);
    // A search whose table answers its first plies at once reaches no deeper
    // ply than those, but it still looked as deep as the iteration.
    appendField(line, "seldepth", std::max(r.selDepth, r.depth));
    if (multiPv > 0) appendField(line, "multipv", multiPv);
    const bool mate = r.score > RootMateBound || r.score < -RootMateBound;
    appendField(line, mate ? "score mate" : "score cp", mate ? mateDistance(r.score) : r.score);
    appendField(line, "nodes", static_cast<long long>(s.totalNodes));
    // Under a millisecond there is no speed worth printing.
    if (millis > 0) {
        appendField(line, "nps",
                    static_cast<long long>(static_cast<double>(s.totalNodes) / elapsed));
    }
    appendField(line, "hashfull", hashfullPerMille(engine.hash, s));
    appendField(line, "time", millis);
    line.append(" pv ").append(r.pv);
    return line;
}

// The line a searching thread handed over, or the one this engine shows.
std::string lineOf(Engine& engine, long rootIndex, const std::string* handed) {
    return handed != nullptr ? *handed : rootMoveLine(engine, rootIndex);
}

std::string firstWord(const std::string& text) {
    return text.substr(0, text.find(' '));
}

}  // namespace

std::string rootMoveLine(Engine& engine, long rootIndex) {
    std::string pv = coordinateText(engine.pos.Moves[rootIndex]);
    const std::string rest = principalVariationText(engine, engine.pos.Moves[rootIndex]);
    if (!rest.empty()) pv.append(" ").append(rest);
    return legalLineHead(engine, pv);
}

int mateDistance(std::int16_t score) {
    if (score < 0) return -std::max(1, (MateScore + score) / 2);
    const int ply = MateScore - score;
    return std::max(1, (ply + 1) / 2);
}

void noteNewBest(Engine& engine, long rootIndex, std::int16_t score, bool write,
                 const std::string* handed) {
    SearchState& s = engine.search;
    if (engine.search.interface == nullptr) return;
    s.bestLine = lineOf(engine, rootIndex, handed);
    // With a single line it is kept even when not written, so that a search
    // that stops before its lines are shown still says its best in the last
    // line; with several, the block of lines says it.
    if (!write && s.multiPv > 1) return;
    s.lastReport = {true, s.iterationDepth, s.selDepth, score, s.bestLine};
    if (write) writeInterfaceLine(engine, formatInfo(engine, s.lastReport, 0));
}

void reportCurrentMove(Engine& engine, long rootIndex) {
    const SearchState& s = engine.search;
    if (engine.search.interface == nullptr || secondsSearched(s) < CurrentMoveQuietSeconds) return;
    std::string line = "info";
    appendField(line, "depth", s.iterationDepth);
    line.append(" currmove ").append(coordinateText(engine.pos.Moves[rootIndex]));
    appendField(line, "currmovenumber", rootIndex + 1);
    writeInterfaceLine(engine, line);
}

void rememberBest(Engine& engine, long rootIndex, std::int16_t score) {
    SearchState& s = engine.search;
    if (s.multiPv > 1) return;  // the block of lines says it
    s.lastReport = {true, s.iterationDepth, s.selDepth, score,
                    coordinateText(engine.pos.Moves[rootIndex])};
}

void recordRootLine(Engine& engine, long rootIndex, std::int16_t score, const std::string* handed) {
    SearchState& s = engine.search;
    const std::string move = coordinateText(engine.pos.Moves[rootIndex]);
    auto kept = std::find_if(s.rootLines.begin(), s.rootLines.end(),
                             [&](const ReportedLine& line) { return firstWord(line.pv) == move; });
    if (kept == s.rootLines.end()) kept = s.rootLines.insert(s.rootLines.end(), ReportedLine{});
    *kept = {true, s.iterationDepth, s.selDepth, score, lineOf(engine, rootIndex, handed)};
    s.rootLinesPending = true;
}

void reportRootLines(Engine& engine) {
    SearchState& s = engine.search;
    s.rootLinesPending = false;
    if (engine.search.interface == nullptr) return;
    std::vector<const ReportedLine*> order;
    for (const ReportedLine& line : s.rootLines) order.push_back(&line);
    std::stable_sort(order.begin(), order.end(), [](const ReportedLine* a, const ReportedLine* b) {
        return a->score > b->score;
    });
    // The move that "bestmove" will name heads the list, whatever the depths
    // of the others say.
    const std::string best = coordinateText(engine.pos.Moves[engine.pos.bestMoveIndex]);
    auto first = std::find_if(order.begin(), order.end(), [&](const ReportedLine* line) {
        return firstWord(line->pv) == best;
    });
    if (first != order.end()) std::rotate(order.begin(), first, first + 1);
    const std::size_t shown = std::min(order.size(), static_cast<std::size_t>(s.multiPv));
    if (shown > 0) s.shownFirst = firstWord(order[0]->pv);
    for (std::size_t k = 0; k < shown; ++k) {
        writeInterfaceLine(engine, formatInfo(engine, *order[k], static_cast<int>(k + 1)));
    }
}

bool rootLinesPending(const Engine& engine) {
    return engine.search.rootLinesPending;
}

void settleFinalReport(Engine& engine) {
    SearchState& s = engine.search;
    const PositionState& p = engine.pos;
    if (s.interface == nullptr || p.lastRootIndex < 0) return;
    const MoveRecord& played = p.Moves[p.bestMoveIndex];
    const std::string move = coordinateText(played);
    if (s.lastReport.valid && firstWord(s.lastReport.pv) == move) return;
    auto kept = std::find_if(s.rootLines.begin(), s.rootLines.end(), [&](const ReportedLine& line) {
        return line.valid && firstWord(line.pv) == move;
    });
    if (kept != s.rootLines.end()) {
        s.lastReport = *kept;
        return;
    }
    ReportedLine line{true, 1, 1, played.score, move};
    for (const MoveRecord& m : s.completedRoot) {
        if (coordinateText(m) != move) continue;
        line.depth = line.selDepth = s.completedDepth;
        line.score = m.score;
        break;
    }
    s.lastReport = line;
}

std::string finalInfoLine(const Engine& engine) {
    const SearchState& s = engine.search;
    if (!s.lastReport.valid) return std::string();
    if (s.multiPv <= 1) return formatInfo(engine, s.lastReport, 0);
    // With several lines the move played is line 1; the block just written
    // may have said so already.
    if (firstWord(s.lastReport.pv) == s.shownFirst) return std::string();
    return formatInfo(engine, s.lastReport, 1);
}

}  // namespace tarnwick
