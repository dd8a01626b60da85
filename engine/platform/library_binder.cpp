#include "platform/library_binder.h"

#include <filesystem>
#include <system_error>

#include "tarnwick/data_path.h"

namespace tarnwick::platform {

std::string executableDirectory() {
    return executableFolder();
}

std::string primitiveLibraryPath(const std::string& name) {
    const std::string beside = executableDirectory() + libraryFileName(name);
    const std::string installed =
        executableDirectory() + InstalledLibraryFolder + libraryFileName(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(beside, error) &&
        std::filesystem::is_regular_file(installed, error)) {
        return installed;
    }
    return beside;
}

}  // namespace tarnwick::platform
