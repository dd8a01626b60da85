#pragma once
// CHECK_GIVEN_BY_MOVE: classifies the check that the move just made gives to
// the king of the side now to move, looking only at the lines through the
// move's squares.
#include "tarnwick/primitive_api.h"
