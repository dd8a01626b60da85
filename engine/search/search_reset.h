#pragma once
// The search's tables as start-up leaves them.

#include "engine.h"

namespace tarnwick {

// Every table and scalar of the search back to its state right after
// start-up, the tables' size kept: empty transposition and quiescence tables,
// cleared ordering tables, no mate seen, the move lists and the search's ply
// records zero. A search run afterwards depends on its position alone.
void resetSearchToStartUp(Engine& engine);

// Empties the transposition tables and the quiescence table and clears the
// ordering tables, as start-up leaves them; the size stays. The rest of the
// search state, the root list included, is kept.
void clearSearchTables(Engine& engine);

// A new game: no side is remembered as having been seen mating.
void forgetMatesSeen(SearchState& search);

}  // namespace tarnwick
