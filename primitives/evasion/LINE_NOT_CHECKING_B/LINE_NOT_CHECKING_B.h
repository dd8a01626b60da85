#pragma once
// LINE_NOT_CHECKING_B: whether a line from the black king holds no checking white slider.
#include "tarnwick/primitive_api.h"
