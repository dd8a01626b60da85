#pragma once
// Images of the files that the engine reads at start-up.

#include <cstdint>
#include <vector>

namespace tarnwick::tools {

using FileImage = std::vector<std::uint8_t>;

FileImage startPositionImage();
FileImage translationImage();
FileImage doubleVectorImage();
// 832 key values drawn from a 64-bit generator started at `seed`.
FileImage keyFileImage(std::uint64_t seed);

}  // namespace tarnwick::tools
