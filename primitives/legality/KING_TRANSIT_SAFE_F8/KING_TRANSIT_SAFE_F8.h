#pragma once
// KING_TRANSIT_SAFE_F8: 1 when f8 is safe for the castling king, 0 when it is
// attacked (black king-side castling; its point tests sit in the g8 test).
#include "tarnwick/primitive_api.h"
