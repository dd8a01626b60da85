#pragma once
// LOAD_HASH_CODES: reads the two key files into the search and book key
// tables. Returns 0, or the KeyLoadResult of the file it could not use.
#include "tarnwick/primitive_api.h"
