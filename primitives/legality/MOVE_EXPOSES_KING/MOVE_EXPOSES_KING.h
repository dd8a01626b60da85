#pragma once
// MOVE_EXPOSES_KING: 1 when the listed move would leave the mover's king
// attacked or is the move to skip, else 0.
#include "tarnwick/primitive_api.h"
