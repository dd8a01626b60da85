/*
 * File access for Windows. Paths arrive as UTF-8 and become wide strings for the system's wide
 * functions. The executable's path is converted back to UTF-8. readFileBytes seeks to `offset` and
 * then reads up to `limit` bytes in 64 KiB blocks; a failed open, seek or read gives nullopt.
 */
#include "tarnwick/file_access.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace tarnwick {

using platform::systemPath;
using platform::utf8FromWide;

std::string executableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    // The buffer starts at MAX_PATH characters and doubles whenever the name fills it: 260, then
    // 520, and so on.
    for (;;) {
        // Inside a library too, the null module is the executable.
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // Zero means the call failed, so the current folder stands in.
        if (n == 0) return ".\\";
        // A name that fits returns a length below the buffer size; a truncated name returns the
        // full size.
        if (n < buffer.size()) {
            std::string path = utf8FromWide(std::wstring_view(buffer.data(), n));
            // Either separator may end the folder part, and the slash stays in the result.
            auto slash = path.find_last_of("\\/");
            return slash == std::string::npos ? ".\\" : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isRegularFile(const std::string& path) {
    // Any existing path that is not a directory counts as a regular file.
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::uint64_t offset, std::size_t limit) {
    // With read sharing only, opening fails if another handle holds the file open for writing.
    HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bool failed = false;
    LARGE_INTEGER start;
    start.QuadPart = static_cast<LONGLONG>(offset);
    // A position past the end is allowed and then reads nothing.
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) failed = true;
    // Blocks rather than a buffer of `limit` up front: a whole-file read
    // passes the largest size there is.
    std::array<std::uint8_t, 65536> block;
    // A failed seek skips the loop and goes straight to closing the handle.
    while (!failed && bytes.size() < limit) {
        const auto wanted = static_cast<DWORD>(std::min(block.size(), limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(file, block.data(), wanted, &got, nullptr)) {
            failed = true;
            break;
        }
        // A successful read of zero bytes is end of file.
        if (got == 0) break;
        bytes.insert(bytes.end(), block.data(), block.data() + got);
    }
    CloseHandle(file);
    if (failed) return std::nullopt;
    return bytes;
}

}  // namespace tarnwick
