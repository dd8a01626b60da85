#pragma once
// RAY_PATH_REACHES: whether a square is reached along a ray through empty squares.
#include "tarnwick/primitive_api.h"
