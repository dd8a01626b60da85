#pragma once
// INDEX_OPENINGS: reads the book file's index (key words and move-data
// positions) into BookTable. Returns the number of records indexed.
#include "tarnwick/primitive_api.h"
