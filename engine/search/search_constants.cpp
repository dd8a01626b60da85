#include "search/search_constants.h"

#include "tarnwick/board.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// Margin of the early return at deep nodes, by ply from the root: the deeper
// the node, the more readily it is cut. Plies 6 and 10 keep none.
constexpr std::int16_t PruneMargins[][2] = {
    {2, 0},   {3, 0},    {4, 50},   {5, 50},   {7, 100},  {8, 100},
    {9, 150}, {11, 150}, {12, 200}, {13, 200}, {14, 250}, {15, 250},
};
constexpr int WidestMarginFrom = 16;
constexpr int DeepestMarginPly = 32;
constexpr std::int16_t WidestMargin = 300;

// Victim class by piece kind 1..6 (pawn .. king): minor pieces share one.
constexpr std::int16_t CaptureClassOfKind[7] = {0, 1, 2, 2, 3, 4, 0};

}  // namespace

void setSearchConstants(SearchState& search) {
    search.AlphaAtPly[0] = FullWindowAlpha;
    for (const auto& [ply, margin] : PruneMargins) search.PruneMarginByPly[ply] = margin;
    for (int ply = WidestMarginFrom; ply <= DeepestMarginPly; ++ply)
        search.PruneMarginByPly[ply] = WidestMargin;
    for (int p = WhitePawn; p <= BlackKing; ++p)
        search.CaptureClass[p] = CaptureClassOfKind[kindOf(p)];
}

}  // namespace tarnwick
