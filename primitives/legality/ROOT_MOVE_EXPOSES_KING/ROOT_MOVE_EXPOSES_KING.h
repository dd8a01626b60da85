#pragma once
// ROOT_MOVE_EXPOSES_KING: 1 when the given move record would leave the
// mover's king attacked, else 0. Used while the legal root list is gathered.
#include "tarnwick/primitive_api.h"
