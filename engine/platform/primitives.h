#pragma once
// Typed calls into the primitive libraries. Each call goes through a slot that
// starts as a stub: on the first call the stub loads lib<NAME>.so from the
// executable's folder, resolves NAME, patches the slot and forwards the call.
// A library that cannot be bound ends the process with a message naming it.

#include <string>

#include "tarnwick/primitive_types.h"

namespace tarnwick::prim {
using namespace tarnwick::api;  // the manifest spells its types short

// The calls are inline: the search makes several a node, and each is then
// one load of the slot and an indirect call instead of a call to a
// forwarding function first.
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) \
    extern RESULT(*NAME##_slot) PARAMS;          \
    inline RESULT NAME PARAMS {                  \
        return NAME##_slot ARGS;                 \
    }
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE

// Every primitive name of the manifest, in manifest order.
const char* const* primitiveNames(int* count);

// Binds every primitive not yet bound. Threads that call primitives must
// not race to patch a slot: they start after this.
void bindAllPrimitives();

}  // namespace tarnwick::prim
