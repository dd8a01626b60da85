#pragma once
// The search's tables of constants, set once by start-up.

#include "search/search_state.h"

namespace tarnwick {

// AlphaAtPly[0], PruneMarginByPly and CaptureClass.
void setSearchConstants(SearchState& search);

}  // namespace tarnwick
