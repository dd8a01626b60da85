#pragma once
// RESET_ORDER_TABLES: clears the history, mate-history and quiescence-killer
// tables and marks every ply's best-move key as none.
#include "tarnwick/primitive_api.h"
