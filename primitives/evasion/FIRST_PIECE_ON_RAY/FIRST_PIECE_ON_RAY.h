#pragma once
// FIRST_PIECE_ON_RAY: the first occupied square along a ray.
#include "tarnwick/primitive_api.h"
