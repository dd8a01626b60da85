#include <windows.h>

#include <string>
#include <vector>

#include "tarnwick/data_path.h"

namespace tarnwick {

// The path comes in the system's code page, the one that the narrow file
// functions of the runtime expect as well.
std::string executableFolder() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        // Inside a library too, the null module is the executable.
        DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return ".\\";
        if (n < buffer.size()) {
            std::string path(buffer.data(), n);
            auto slash = path.find_last_of("\\/");
            return slash == std::string::npos ? ".\\" : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace tarnwick
