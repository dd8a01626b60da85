#pragma once
// Where the data and key files are found: the working directory first, then
// the folder of the running executable, so that an engine started from
// anywhere finds the files that the build put beside it. Header-only because
// the key loader library needs the same rule as the engine.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarnwick {

// Folder of the running executable, with a trailing '/'.
inline std::string executableFolder() {
    std::array<char, 4096> buffer{};
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return "./";
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Folders searched in order; "" is the working directory. Each non-empty
// folder ends with '/'.
struct DataFolders {
    std::vector<std::string> folders;

    static DataFolders standard() { return {{"", executableFolder()}}; }

    // Path of `relative` in the first folder that holds it as a regular
    // file, or empty when none does.
    std::string locate(std::string_view relative) const {
        for (const auto& folder : folders) {
            std::string path = folder + std::string(relative);
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) return path;
        }
        return {};
    }

    // The folders in words, for messages about a file that is not there.
    std::string describe() const {
        std::string text;
        for (const auto& folder : folders) {
            if (!text.empty()) text += ", ";
            text += folder.empty() ? "the working directory" : folder;
        }
        return text;
    }
};

}  // namespace tarnwick
