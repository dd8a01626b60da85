/*
 * Reads files as raw bytes on POSIX systems. readFileBytes opens the path, copies up to `limit`
 * bytes starting at `offset` in 64 KiB blocks, and closes the descriptor whether or not a read
 * failed. A failed open or read gives nullopt, while an offset past the end gives an empty vector.
 */
#include "tarnwick/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

namespace tarnwick {

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::uint64_t offset, std::size_t limit) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bool failed = false;
    // Read in blocks rather than sizing the buffer to `limit` up front: a
    // whole-file read passes the largest size there is.
    std::array<std::uint8_t, 65536> block;
    // pread reads at this explicit position, so the descriptor's own offset is never moved.
    // Example: with limit 100000, the loop asks for 65536 bytes and then 34464.
    auto at = static_cast<off_t>(offset);
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(block.size(), limit - bytes.size());
        const ssize_t got = pread(fd, block.data(), wanted, at);
        if (got < 0) {
            failed = true;
            break;
        }
        // A zero-byte read is end of file, so a file shorter than `limit` returns what it has.
        if (got == 0) break;
        bytes.insert(bytes.end(), block.data(), block.data() + got);
        at += got;
    }
    close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

}  // namespace tarnwick
