#pragma once
// PROBE_OPENINGS: looks a position's book keys up in BookTable and writes
// the candidates of a found position as book text. Nonzero when found.
#include "tarnwick/primitive_api.h"
