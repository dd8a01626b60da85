/*
 * Reads a data file whole into memory and gives positioned 16-bit reads and fault messages that
 * name the file.
 */
#include "datafiles/data_file.h"

#include "platform/file_reader.h"

namespace tarnwick {

DataFile DataFile::open(std::string_view relative, const DataFolders& folders, LoadStatus& status) {
    DataFile file;
    // The name is set before any failure, so faults reported on the returned empty file still name
    // it.
    file.name_ = std::string(relative);
    std::string path = folders.locate(relative);
    if (path.empty()) {
        status = {"cannot find " + file.name_ + " (looked in " + folders.describe() + ")"};
        return file;
    }
    auto bytes = platform::readWholeFile(path);
    if (!bytes) {
        status = {"cannot read " + path};
        return file;
    }
    file.bytes_ = std::move(*bytes);
    status = {};
    return file;
}

// Low byte first: bytes 0x34, 0x12 give 0x1234, and the cast makes bytes 0xFF, 0xFF read as -1.
std::int16_t DataFile::i16(long offset) const {
    auto at = static_cast<std::size_t>(offset);
    return static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

LoadStatus DataFile::tooShort(long needed) const {
    return fault("file too short: " + std::to_string(bytes_.size()) + " bytes, at least " +
                 std::to_string(needed) + " needed");
}

}  // namespace tarnwick
