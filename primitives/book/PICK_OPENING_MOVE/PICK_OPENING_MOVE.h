#pragma once
// PICK_OPENING_MOVE: draws one candidate of the book text, keeps only its
// move in the text, and returns the index of that move in the root list, or
// NoBookMove (255) when the text names no root move.
#include "tarnwick/primitive_api.h"
