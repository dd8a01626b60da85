#include <unistd.h>

#include <array>
#include <string>

#include "tarnwick/file_access.h"

namespace tarnwick {

// Paths are bytes here, which UTF-8 text already is.
std::string executableFolder() {
    std::array<char, 4096> buffer{};
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return "./";
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace tarnwick
