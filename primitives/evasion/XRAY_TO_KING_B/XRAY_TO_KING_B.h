#pragma once
// XRAY_TO_KING_B: whether a black piece stands behind an enemy slider that checks its king.
#include "tarnwick/primitive_api.h"
