#pragma once
// ORDER_RANGE_THRESHOLD: sorts a range like ORDER_RANGE and finds the last
// record that still scores at least a threshold.
#include "tarnwick/primitive_api.h"
