#pragma once
// LIST_ROOT_MOVES: every pseudo-legal move of the side to move, castling
// included, with the root's ordering scores.
#include "tarnwick/primitive_api.h"
