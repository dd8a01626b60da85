#pragma once
// KING_TRANSIT_SAFE_G1: 1 when g1 is safe for the castling king, 0 when it is
// attacked (white king-side castling; covers f1's knights and pawns as well).
#include "tarnwick/primitive_api.h"
