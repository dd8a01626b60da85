#pragma once
// KING_TRANSIT_SAFE_F1: 1 when f1 is safe for the castling king, 0 when it is
// attacked (white king-side castling; its point tests sit in the g1 test).
#include "tarnwick/primitive_api.h"
