#pragma once
// "go" and its forms.

#include <string_view>

#include "protocol/command.h"
#include "protocol/go_parameters.h"
#include "search/driver.h"
#include "search/time_budget.h"

namespace tarnwick {

// The search that a "go" asks for, its parameters read and clamped: a
// movetime or the side to move's clock make it timed; a depth, a mate
// distance or a node count make it a search without the book. A "go" that
// leaves no limit at all (every number unreadable, or only the opponent's
// clock given) searches for DefaultSearchSeconds. "go infinite" and a bare
// "go" are analysis, not answered here.
SearchLimits limitsOfGo(const GoParameters& go, int sideToMove,
                        std::int64_t overheadMs = DefaultMoveOverheadMs);

// Whether a "go infinite" or a bare "go" waits for "stop".
bool analysisWaiting(const ProtocolState& protocol);

// After a command that left a waiting analysis waiting ("setoption", an
// unknown word): any input ends a running search, so the analysis is taken
// up again, with whatever the command changed, once no more input waits.
void resumeAnalysis(Engine& engine, platform::LineChannel& channel);

// The thinking time of a "go" without a usable limit.
constexpr double DefaultSearchSeconds = 1.0;

}  // namespace tarnwick
