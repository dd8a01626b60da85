#include "search/search_report.h"

#include <algorithm>
#include <utility>

#include "platform/timer.h"
#include "search/hash_usage.h"
#include "search/interface_link.h"
#include "search/principal_variation.h"
#include "search/root_iteration.h"
#include "state/move_text.h"

namespace tarnwick {

namespace {

constexpr std::int16_t ImmediateMate = 32766;

}  // namespace

int mateDistance(std::int16_t score) {
    const int ply = ImmediateMate - score;
    return std::max(1, (ply + 1) / 2);
}

namespace {

std::string formatInfo(const SearchState& s, const ReportedLine& r) {
    const double elapsed = std::max(0.0, platform::secondsNow() - s.searchStart);
    const auto millis = static_cast<long long>(elapsed * 1000.0);
    const auto nps =
        elapsed > 0 ? static_cast<unsigned long long>(static_cast<double>(s.totalNodes) / elapsed)
                    : 0ULL;
    std::string line = "info depth " + std::to_string(r.depth);
    line += r.score > MatingScore ? " score mate " + std::to_string(mateDistance(r.score))
                                  : " score cp " + std::to_string(r.score);
    line += " nodes " + std::to_string(s.totalNodes) + " nps " + std::to_string(nps) +
            " hashfull " + std::to_string(hashfullPerMille(s)) + " time " + std::to_string(millis) +
            " pv " + r.pv;
    return line;
}

}  // namespace

std::string infoLine(Engine& engine, long rootIndex, std::int16_t score) {
    SearchState& s = engine.search;
    std::string pv = coordinateText(engine.pos.Moves[rootIndex]);
    const std::string rest = principalVariationText(engine);
    if (!rest.empty()) pv += " " + rest;
    s.lastReport = {true, s.iterationDepth, score, std::move(pv)};
    return formatInfo(s, s.lastReport);
}

std::string finalInfoLine(const Engine& engine) {
    const SearchState& s = engine.search;
    return s.lastReport.valid ? formatInfo(s, s.lastReport) : std::string();
}

void reportNewBest(Engine& engine, long rootIndex, std::int16_t score) {
    if (engine.protocol.channel == nullptr) return;
    writeInterfaceLine(engine, infoLine(engine, rootIndex, score));
}

}  // namespace tarnwick
