#pragma once
// LIST_QS_CAPTURES_DEEP: the captures, en passant captures and promotions of
// the side to move below the first quiescence level, ordered by the
// quiescence killers instead of the hash moves.
#include "tarnwick/primitive_api.h"
