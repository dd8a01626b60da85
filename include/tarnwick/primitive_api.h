#pragma once
// Declarations of every primitive's exported function, generated from the
// manifest. A library defines exactly one of them, inside this namespace; the
// libraries are built with hidden visibility, so only that one symbol is
// exported; TW_EXPORT, set by the build for the target system, marks it (a
// visibility attribute for ELF, dllexport for a Windows DLL). C linkage keeps
// the symbol the bare name, whatever the namespace.

#include "tarnwick/primitive_types.h"

namespace tarnwick::api {
extern "C" {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) TW_EXPORT RESULT NAME PARAMS;
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
}
}  // namespace tarnwick::api
