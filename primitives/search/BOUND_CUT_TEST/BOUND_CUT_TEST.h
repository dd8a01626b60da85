#pragma once
// BOUND_CUT_TEST: the cut-off test on a table entry whose keys the caller has
// already matched.
#include "tarnwick/primitive_api.h"
