#include "platform/library_binder.h"

#include <dlfcn.h>

#include <array>
#include <memory>

namespace tarnwick::platform {

namespace {

// Handles stay open until the process ends: bound slots point into them.
struct LibraryHandle {
    void* handle;
    explicit LibraryHandle(void* h) : handle(h) {}
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    ~LibraryHandle() {
        if (handle != nullptr) dlclose(handle);
    }
};

}  // namespace

BindResult bindFunction(const std::string& path, const std::string& symbol) {
    // Loaded libraries live as long as the process; a function-local static
    // holds them so that they close after everything that might call them.
    static std::array<std::unique_ptr<LibraryHandle>, 64> opened{};
    static std::size_t openedCount = 0;

    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return {nullptr, "cannot load " + path + ": " + (why ? why : "unknown error")};
    }
    dlerror();
    void* function = dlsym(handle, symbol.c_str());
    if (function == nullptr) {
        // dlclose frees the loader's message, so it is copied first.
        const char* why = dlerror();
        std::string error =
            "library " + path + " does not export " + symbol + ": " + (why ? why : "null symbol");
        dlclose(handle);
        return {nullptr, error};
    }
    if (openedCount < opened.size()) {
        opened[openedCount++] = std::make_unique<LibraryHandle>(handle);
    }
    return {function, {}};
}

std::string libraryFileName(const std::string& name) {
    return "lib" + name + ".so";
}

}  // namespace tarnwick::platform
