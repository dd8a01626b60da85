#include "platform/primitives.h"

#include <cstdlib>
#include <string>

#include "platform/library_binder.h"
#include "platform/process.h"

namespace tarnwick::prim {

namespace {

[[noreturn]] void failBinding(const std::string& name, const std::string& error) {
    const std::string text = "cannot bind primitive " + name + ": " + error;
    platform::writeStandardOutput("\ninfo string " + text + "\n");
    platform::showUserMessage(text);
    std::_Exit(EXIT_FAILURE);
}

void* bindOrDie(const char* name) {
    auto result = platform::bindFunction(platform::primitiveLibraryPath(name), name);
    if (result.function == nullptr) failBinding(name, result.error);
    return result.function;
}

const char* const names[] = {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) #NAME,
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
};

}  // namespace

const char* const* primitiveNames(int* count) {
    *count = static_cast<int>(sizeof(names) / sizeof(names[0]));
    return names;
}

// Each slot starts at its binding stub; the stub patches the slot, so every
// later call is one indirect jump.
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS)                            \
    namespace {                                                             \
    RESULT NAME##_bind PARAMS;                                              \
    }                                                                       \
    RESULT(*NAME##_slot) PARAMS = NAME##_bind;                              \
    namespace {                                                             \
    RESULT NAME##_bind PARAMS {                                             \
        NAME##_slot = reinterpret_cast<RESULT(*) PARAMS>(bindOrDie(#NAME)); \
        return NAME##_slot ARGS;                                            \
    }                                                                       \
    }
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE

void bindAllPrimitives() {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS)                            \
    if (NAME##_slot == NAME##_bind) {                                       \
        NAME##_slot = reinterpret_cast<RESULT(*) PARAMS>(bindOrDie(#NAME)); \
    }
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
}

}  // namespace tarnwick::prim
