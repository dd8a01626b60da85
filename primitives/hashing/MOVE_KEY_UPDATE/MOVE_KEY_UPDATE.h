#pragma once
// MOVE_KEY_UPDATE: moves a piece on the board and folds the four key changes
// of an ordinary move into one key pair.
#include "tarnwick/primitive_api.h"
