#pragma once
// XRAY_TO_KING_WQ: the behind-the-checker test for a white queen.
#include "tarnwick/primitive_api.h"
