#pragma once
// Typed calls into the primitive libraries. Each call goes through a slot that
// starts as a stub. The engine's start-up binds every slot at once, after
// checking each library against the build's record, so that a missing or
// damaged library stops the start instead of a game. A stub still called
// (by a program that skipped that step) loads lib<NAME>.so from the
// executable's folder or the installed library folder, resolves NAME,
// patches the slot and forwards the call; a library that cannot be bound then
// ends the process with a message naming it.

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

// Binds every primitive not yet bound: "" when all are bound, else what
// failed, naming the library and where it was looked for.
std::string bindEveryPrimitive();

// The same, ending the process with that message on failure. Threads that
// call primitives must not race to patch a slot: they start after this.
void bindAllPrimitives();

}  // namespace tarnwick::prim
