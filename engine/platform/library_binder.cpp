/*
 * Finds a primitive's shared library by trying two paths in order: beside the executable, then in
 * the installed library folder joined to that folder. Every path tried is kept for error messages.
 */
#include "platform/library_binder.h"

#include "tarnwick/data_path.h"
#include "tarnwick/file_access.h"

namespace tarnwick::platform {

std::string executableDirectory() {
    return executableFolder();
}

LibraryLocation locatePrimitiveLibrary(const std::string& name) {
    const std::string folder = executableDirectory();
    LibraryLocation location;
    location.looked = {folder + libraryFileName(name),
                       folder + InstalledLibraryFolder + libraryFileName(name)};
    for (const std::string& path : location.looked) {
        if (isRegularFile(path)) {
            location.path = path;
            break;
        }
    }
    return location;
}

std::string primitiveLibraryPath(const std::string& name) {
    LibraryLocation location = locatePrimitiveLibrary(name);
    // Falling back to the first path tried gives the loader a concrete file name to report.
    return location.path.empty() ? location.looked.front() : location.path;
}

}  // namespace tarnwick::platform
