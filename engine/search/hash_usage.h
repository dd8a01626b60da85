#pragma once
// How full table A has become during a search, for the "hashfull" reports:
// the share of a sample of its entries that changed since the search began.

#include "search/search_state.h"

namespace tarnwick {

// Entries sampled: the first ones of the table, whose slots are as likely to
// be hit as any others.
constexpr std::size_t HashUsageSample = 1000;

// Remembers the sample as it is when a search begins.
void startHashUsage(const HashTables& tables, SearchState& search);
// Per mille of the sample written since startHashUsage.
int hashfullPerMille(const HashTables& tables, const SearchState& search);

}  // namespace tarnwick
