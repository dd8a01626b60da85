#pragma once
// FORMAT_LIST_MOVE: the coordinate text of a record in a move list.
#include "tarnwick/primitive_api.h"
