/*
 * Binds the typed primitive calls to functions in separately built libraries. Each slot starts at
 * a stub. Either bindEveryPrimitive patches every slot up front and returns the first error, or a
 * stub patches its own slot on first call and ends the process if binding fails. Both paths go
 * through checkAndBind: it locates the library, compares its bytes with the build record when one
 * exists, and then resolves the symbol named like the primitive.
 */
#include "platform/primitives.h"

#include <cstdlib>
#include <string>

#include "integrity/build_record.h"
#include "platform/file_reader.h"
#include "platform/library_binder.h"
#include "platform/process.h"

namespace tarnwick::prim {

namespace {

// The text goes twice: as an info string line on standard output for the interface, with a leading
// line break that ends any partial line, and as a line on standard error. _Exit then ends the
// process without running destructors or atexit handlers.
[[noreturn]] void failBinding(const std::string& name, const std::string& error) {
    const std::string text = "cannot bind primitive " + name + ": " + error;
    platform::writeStandardOutput("\ninfo string " + text + "\n");
    platform::showUserMessage(text);
    std::_Exit(EXIT_FAILURE);
}

// Finds the library of `name`, checks that it is the file the build made (a
// library cut short or with other bytes can crash the loader or the first
// call without a word), and binds its function.
platform::BindResult checkAndBind(const char* name) {
    // An empty path means nothing was found. The error then lists every searched place joined by
    // ", ", for example "cannot find libx.so (looked in /a/, /b/)".
    const platform::LibraryLocation location = platform::locatePrimitiveLibrary(name);
    if (location.path.empty()) {
        std::string looked;
        for (const std::string& path : location.looked) {
            looked += (looked.empty() ? "" : ", ") + path;
        }
        return {nullptr,
                "cannot find " + platform::libraryFileName(name) + " (looked in " + looked + ")"};
    }
    // Without a build record, no check is made and the found library is bound as it is.
    if (const BuildRecord* record = buildRecord(); record != nullptr) {
        const BuiltFile* built = findBuiltFile(record->libraries, name);
        if (built == nullptr) return {nullptr, "the build recorded no library " + location.path};
        const auto bytes = platform::readWholeFile(location.path);
        if (!bytes) return {nullptr, "cannot read " + location.path};
        // An empty difference means the bytes match what the build recorded.
        const std::string difference = builtFileDifference(built, *bytes);
        if (!difference.empty()) {
            return {nullptr, location.path + " is not the library the build made: " + difference};
        }
    }
    return platform::bindFunction(location.path, name);
}

// Never returns null, because failBinding does not return.
void* bindOrDie(const char* name) {
    auto result = checkAndBind(name);
    if (result.function == nullptr) failBinding(name, result.error);
    return result.function;
}

// One name string for each entry of the manifest, in manifest order.
const char* const names[] = {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) #NAME,
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
};

}  // namespace

// `count` must point to writable storage; it receives the number of entries in `names`.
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

// A slot that still equals its stub has not been bound; patched slots are skipped, so a second
// call redoes nothing. The first failure returns at once and leaves the slots bound before it
// patched.
std::string bindEveryPrimitive() {
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS)                           \
    if (NAME##_slot == NAME##_bind) {                                      \
        auto result = checkAndBind(#NAME);                                 \
        if (result.function == nullptr) {                                  \
            return "cannot bind primitive " #NAME ": " + result.error;     \
        }                                                                  \
        NAME##_slot = reinterpret_cast<RESULT(*) PARAMS>(result.function); \
    }
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
    return {};
}

// Reports a failure the same way failBinding does, as an info string line and on standard error,
// before ending the process.
void bindAllPrimitives() {
    const std::string error = bindEveryPrimitive();
    if (error.empty()) return;
    platform::writeStandardOutput("\ninfo string " + error + "\n");
    platform::showUserMessage(error);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace tarnwick::prim
