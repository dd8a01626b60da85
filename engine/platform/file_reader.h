#pragma once
// Reading the engine's data files. They are small, so each is read whole and
// then decoded from memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::platform {

// The whole content of the file at `path`, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

}  // namespace tarnwick::platform
