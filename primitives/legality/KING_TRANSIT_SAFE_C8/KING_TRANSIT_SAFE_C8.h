#pragma once
// KING_TRANSIT_SAFE_C8: 1 when c8 is safe for the castling king, 0 when it is
// attacked (black queen-side castling; its point tests sit in the d8 test).
#include "tarnwick/primitive_api.h"
