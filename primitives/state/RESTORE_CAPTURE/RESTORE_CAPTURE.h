#pragma once
// RESTORE_CAPTURE: takes back a quiescence move (capture, promotion, en
// passant or evasion) on the board and in the piece counts.
#include "tarnwick/primitive_api.h"
