#pragma once
// Short names of the pointer types in the primitive prototypes
// (tarnwick/primitives.def), shared by the libraries and the engine's typed
// calls. Every argument of a primitive is passed by address.

#include <cstdint>

#include "tarnwick/board.h"
#include "tarnwick/book_format.h"
#include "tarnwick/hash_entry.h"

namespace tarnwick::api {

using std::int16_t;
using std::int32_t;
using std::uint8_t;

using Brd = std::int16_t*;         // Board element 0 (a8); margins at negative and high indices
using CBrd = const std::int16_t*;  // the same, read only
using Tbl = const std::int16_t*;   // a plain i16 table at element 0
using Mv = MoveRecord*;            // Moves element 0; records may sit at negative indices
using CMv = const MoveRecord*;     // the same, read only
using B = const std::uint8_t*;     // a byte scalar or table
using S = const std::int16_t*;     // an i16 scalar
using L = const std::int32_t*;     // an i32 scalar
using Tt = const HashEntry*;       // a transposition table at entry 0
using book::BookRecord;
using book::BookText;

}  // namespace tarnwick::api
