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

// File name of the library that exports primitive `name` on this system:
// lib<name>.so, or <name>.dll on Windows.
std::string libraryFileName(const std::string& name);

// Path of the library that exports primitive `name`: beside the executable,
// or else in the installed library folder next to the executable's folder.
// When neither holds it, the path beside the executable, which the loader's
// error then names.
std::string primitiveLibraryPath(const std::string& name);

}  // namespace tarnwick::platform
