#pragma once
// KEYED_BOUND_CUT_TEST: the cut-off test on a second-table entry, after
// checking that the entry holds the position.
#include "tarnwick/primitive_api.h"
