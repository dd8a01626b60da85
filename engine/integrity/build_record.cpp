/*
 * Keeps the build record in force behind one file-scope pointer, finds recorded entries by exact
 * name with the first match winning, and compares a file's bytes with an entry.
 */
#include "integrity/build_record.h"

#include <string_view>

#include "integrity/sha256.h"

namespace tarnwick {

namespace {

const BuildRecord* current = nullptr;

}  // namespace

const BuildRecord* buildRecord() {
    return current;
}

void setBuildRecord(const BuildRecord* record) {
    current = record;
}

const BuiltFile* findBuiltFile(std::span<const BuiltFile> files, const std::string& name) {
    for (const BuiltFile& file : files) {
        if (name == file.name) return &file;
    }
    return nullptr;
}

std::string builtFileDifference(const BuiltFile* built, const std::vector<std::uint8_t>& bytes) {
    if (built == nullptr) return {};
    // Sizes are compared first, so a file of the wrong length is reported with both counts and is
    // never hashed.
    if (static_cast<std::int64_t>(bytes.size()) != built->size) {
        return std::to_string(bytes.size()) + " bytes where the build made " +
               std::to_string(built->size);
    }
    if (sha256Hex(bytes.data(), bytes.size()) != std::string_view(built->sha256)) {
        return "its SHA-256 is not the one the build recorded";
    }
    return {};
}

}  // namespace tarnwick
