#pragma once
// XRAY_TO_KING_BQ: the behind-the-checker test for a black queen.
#include "tarnwick/primitive_api.h"
