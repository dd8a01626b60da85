#pragma once
// FORMAT_MOVE_PARTS: the coordinate text of a move given by its squares and
// pieces (never castling: the caller writes that itself).
#include "tarnwick/primitive_api.h"
