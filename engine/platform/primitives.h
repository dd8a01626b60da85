#pragma once
// Typed calls into the primitive libraries. Each call goes through a slot that
// starts as a stub: on the first call the stub loads lib<NAME>.so from the
// executable's folder, resolves NAME, patches the slot and forwards the call.
// A library that cannot be bound ends the process with a message naming it.

#include <cstdint>
#include <string>

#include "tarnwick/board.h"
#include "tarnwick/hash_entry.h"

namespace tarnwick::prim {
using Brd = std::int16_t*;
using CBrd = const std::int16_t*;
using Tbl = const std::int16_t*;
using Mv = MoveRecord*;
using CMv = const MoveRecord*;
using B = const std::uint8_t*;
using S = const std::int16_t*;
using L = const std::int32_t*;
using Tt = const HashEntry*;
using std::int16_t;
using std::int32_t;
using std::uint8_t;

#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) RESULT NAME PARAMS;
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE

// Every primitive name of the manifest, in manifest order.
const char* const* primitiveNames(int* count);

}  // namespace tarnwick::prim
