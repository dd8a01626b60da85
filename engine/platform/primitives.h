#pragma once
// Typed calls into the primitive libraries. Each call goes through a slot that
// starts as a stub: on the first call the stub loads lib<NAME>.so from the
// executable's folder, resolves NAME, patches the slot and forwards the call.
// A library that cannot be bound ends the process with a message naming it.

#include <string>

#include "tarnwick/primitive_types.h"

namespace tarnwick::prim {
using namespace tarnwick::api;  // the manifest spells its types short

#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) RESULT NAME PARAMS;
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE

// Every primitive name of the manifest, in manifest order.
const char* const* primitiveNames(int* count);

}  // namespace tarnwick::prim
