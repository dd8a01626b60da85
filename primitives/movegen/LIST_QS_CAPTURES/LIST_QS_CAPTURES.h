#pragma once
// LIST_QS_CAPTURES: the captures, en passant captures and promotions of the
// side to move, for the first quiescence level.
#include "tarnwick/primitive_api.h"
