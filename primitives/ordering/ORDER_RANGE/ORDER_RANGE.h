#pragma once
// ORDER_RANGE: sorts a range of a move list by ordering score, best first,
// exchanging the first eight bytes of each record.
#include "tarnwick/primitive_api.h"
