#pragma once
// LINE_NOT_CHECKING_W: whether a line from the white king holds no checking black slider.
#include "tarnwick/primitive_api.h"
