#pragma once
// KING_TRANSIT_SAFE_D8: 1 when d8 is safe for the castling king, 0 when it is
// attacked (black queen-side castling; covers c8's knights, pawns and king as well).
#include "tarnwick/primitive_api.h"
