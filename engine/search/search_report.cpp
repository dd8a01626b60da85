#include "search/search_report.h"

#include <algorithm>

#include "platform/timer.h"
#include "protocol/interface_io.h"
#include "protocol/move_text.h"
#include "search/principal_variation.h"
#include "search/root_iteration.h"

namespace tarnwick {

namespace {

constexpr std::int16_t ImmediateMate = 32766;

}  // namespace

int mateDistance(std::int16_t score) {
    const int ply = ImmediateMate - score;
    return std::max(1, (ply + 1) / 2);
}

std::string infoLine(Engine& engine, long rootIndex, std::int16_t score) {
    const SearchState& s = engine.search;
    const double elapsed = std::max(0.0, platform::secondsNow() - s.searchStart);
    const auto millis = static_cast<long long>(elapsed * 1000.0);
    const auto nps = elapsed > 0 ? static_cast<unsigned long long>(
                                       static_cast<double>(s.totalNodes) / elapsed)
                                 : 0ULL;
    std::string line = "info depth " + std::to_string(s.iterationDepth);
    line += score > MatingScore ? " score mate " + std::to_string(mateDistance(score))
                                : " score cp " + std::to_string(score);
    line += " nodes " + std::to_string(s.totalNodes) + " nps " + std::to_string(nps) + " time " +
            std::to_string(millis) + " pv " + coordinateText(engine.pos.Moves[rootIndex]);
    const std::string rest = principalVariationText(engine);
    if (!rest.empty()) line += " " + rest;
    return line;
}

void reportNewBest(Engine& engine, long rootIndex, std::int16_t score) {
    if (engine.protocol.channel == nullptr) return;
    writeInterfaceLine(engine, infoLine(engine, rootIndex, score));
}

}  // namespace tarnwick
