#pragma once
// KING_TRANSIT_SAFE_D1: 1 when d1 is safe for the castling king, 0 when it is
// attacked (white queen-side castling; covers c1's knights, pawns and king as well).
#include "tarnwick/primitive_api.h"
