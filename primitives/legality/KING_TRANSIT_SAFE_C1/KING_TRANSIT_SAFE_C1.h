#pragma once
// KING_TRANSIT_SAFE_C1: 1 when c1 is safe for the castling king, 0 when it is
// attacked (white queen-side castling; its point tests sit in the d1 test).
#include "tarnwick/primitive_api.h"
