#pragma once
// ORDER_RANGE_WHOLE: sorts a range of a move list by ordering score, best
// first, exchanging whole records.
#include "tarnwick/primitive_api.h"
