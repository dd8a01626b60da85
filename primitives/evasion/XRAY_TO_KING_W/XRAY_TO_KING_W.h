#pragma once
// XRAY_TO_KING_W: whether a white piece stands behind an enemy slider that checks its king.
#include "tarnwick/primitive_api.h"
