/*
 * Reads a whole file by asking readFileBytes for the largest possible count, starting at offset 0.
 */
#include "platform/file_reader.h"

#include <limits>

#include "tarnwick/file_access.h"

namespace tarnwick::platform {

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    return readFileBytes(path, 0, std::numeric_limits<std::size_t>::max());
}

}  // namespace tarnwick::platform
