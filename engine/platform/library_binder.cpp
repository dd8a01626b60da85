#include "platform/library_binder.h"

#include "tarnwick/data_path.h"
#include "tarnwick/file_access.h"

namespace tarnwick::platform {

std::string executableDirectory() {
    return executableFolder();
}

std::string primitiveLibraryPath(const std::string& name) {
    const std::string beside = executableDirectory() + libraryFileName(name);
    const std::string installed =
        executableDirectory() + InstalledLibraryFolder + libraryFileName(name);
    if (!isRegularFile(beside) && isRegularFile(installed)) return installed;
    return beside;
}

}  // namespace tarnwick::platform
