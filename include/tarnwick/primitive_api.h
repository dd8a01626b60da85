#pragma once
// Declarations of every primitive's exported function, generated from the
// manifest. A library defines exactly one of them, inside this namespace; the
// libraries are built with hidden visibility, so only that one symbol is
// exported. C linkage keeps the symbol the bare name, whatever the namespace.

#include "tarnwick/primitive_types.h"

#define TW_EXPORT __attribute__((visibility("default")))

namespace tarnwick::api {
extern "C" {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) TW_EXPORT RESULT NAME PARAMS;
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
}
}  // namespace tarnwick::api
