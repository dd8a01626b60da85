#pragma once
// APPLY_ZONE_DELTAS: adds the zone deltas to both piece-square sets, by
// piece and by the rank zone of the square seen from the piece's own side.
#include "tarnwick/primitive_api.h"
