#pragma once
// Where the data and key files are found: the working directory first, then
// the folder of the running executable, so that an engine started from
// anywhere finds the files that the build put beside it, and last the data
// folder of an installed engine. Header-only, apart from what it asks the
// system (file_access.h), because the key and book libraries need the same
// rule as the engine.

#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/file_access.h"

namespace tarnwick {

// An installed engine keeps its executable in <prefix>/bin, its libraries in
// <prefix>/lib/tarnwick and its data, key and book files in
// <prefix>/share/tarnwick: these are those folders seen from bin. Relative,
// so an installed tree works wherever it is unpacked.
inline constexpr const char* InstalledLibraryFolder = "../lib/tarnwick/";
inline constexpr const char* InstalledDataFolder = "../share/tarnwick/";

// Folders searched in order; "" is the working directory. Each non-empty
// folder ends with '/'.
struct DataFolders {
    std::vector<std::string> folders;

    static DataFolders standard() {
        const std::string own = executableFolder();
        return {{"", own, own + InstalledDataFolder}};
    }

    // Path of `relative` in the first folder that holds it as a regular
    // file, or empty when none does.
    std::string locate(std::string_view relative) const {
        for (const auto& folder : folders) {
            std::string path = folder + std::string(relative);
            if (isRegularFile(path)) return path;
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
