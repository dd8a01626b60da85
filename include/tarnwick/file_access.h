#pragma once
// What the engine and the libraries that read files ask of the system about
// files. Paths are UTF-8 text, whatever the system: each system's side
// (engine/platform/<system>/, built into the engine and into every library
// that reads files) turns them into what its own calls take, so that an
// engine unpacked into a folder of any name finds its files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Folder of the running executable, with a trailing separator.
std::string executableFolder();

// Whether `path` names a regular file (not a folder); false when it cannot be
// told.
bool isRegularFile(const std::string& path);

// Up to `limit` bytes of the file at `path` from byte `offset` (fewer where
// the file ends first; none when it ends before `offset`), or nothing when
// the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::uint64_t offset, std::size_t limit);

}  // namespace tarnwick
