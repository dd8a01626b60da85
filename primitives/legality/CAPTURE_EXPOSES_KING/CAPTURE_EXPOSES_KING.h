#pragma once
// CAPTURE_EXPOSES_KING: 1 when the listed move would leave the mover's king
// attacked, else 0. The filter of the quiescence searches.
#include "tarnwick/primitive_api.h"
