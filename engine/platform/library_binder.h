#pragma once
// Loading one exported function from a shared library, with errors that name
// the file and the symbol.

#include <string>

namespace tarnwick::platform {

struct BindResult {
    void* function = nullptr;  // null on failure
    std::string error;         // names the file or the symbol that failed
};

// Opens `path` (kept open for the life of the process) and resolves `symbol`.
BindResult bindFunction(const std::string& path, const std::string& symbol);

// Folder of the running executable, with a trailing '/'.
std::string executableDirectory();

// Path of the library that exports primitive `name`: lib<name>.so beside the executable.
std::string primitiveLibraryPath(const std::string& name);

}  // namespace tarnwick::platform
