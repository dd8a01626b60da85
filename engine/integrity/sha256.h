#pragma once
// SHA-256 of a block of bytes, as the build records it for every file that
// the engine loads: a damaged or swapped file shows as another digest.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnwick {

// Lower-case hexadecimal, 64 characters.
std::string sha256Hex(const std::uint8_t* bytes, std::size_t length);

}  // namespace tarnwick
