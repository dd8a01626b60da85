#pragma once
// FIRST_HIT_EQUALS: whether the first piece along a ray stands on a given square.
#include "tarnwick/primitive_api.h"
