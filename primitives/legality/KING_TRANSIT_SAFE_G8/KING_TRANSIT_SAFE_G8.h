#pragma once
// KING_TRANSIT_SAFE_G8: 1 when g8 is safe for the castling king, 0 when it is
// attacked (black king-side castling; covers f8's knights as well).
#include "tarnwick/primitive_api.h"
