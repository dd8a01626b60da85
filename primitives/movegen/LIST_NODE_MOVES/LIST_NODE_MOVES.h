#pragma once
// LIST_NODE_MOVES: every pseudo-legal move of the side to move at a
// full-width node, with the hash moves of this ply and of two plies up
// rewarded.
#include "tarnwick/primitive_api.h"
