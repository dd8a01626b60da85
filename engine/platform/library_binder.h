#pragma once
// Loading one exported function from a shared library, with errors that name
// the file and the symbol.

#include <string>
#include <vector>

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

// Where the library of primitive `name` is: beside the executable, or else
// in the installed library folder next to the executable's folder.
struct LibraryLocation {
    std::string path;                 // empty when no place holds the file
    std::vector<std::string> looked;  // every path tried, in order
};
LibraryLocation locatePrimitiveLibrary(const std::string& name);

// The located path, or when no place holds the library the path beside the
// executable, which the loader's error then names.
std::string primitiveLibraryPath(const std::string& name);

}  // namespace tarnwick::platform
