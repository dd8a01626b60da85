#pragma once
// Reading the two key files into the four key tables. Both files are read
// whole and checked before any table entry changes, so a missing or short
// file leaves the tables as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "tarnwick/data_format.h"
#include "tarnwick/file_access.h"

namespace tarnwick::keys {

enum class KeyFileState { Read, Missing, Short };

inline KeyFileState readKeyValues(const std::string& path, std::vector<std::int32_t>& values) {
    if (path.empty()) return KeyFileState::Missing;
    const auto read = readFileBytes(path, 0, format::KeyFileBytes);
    if (!read) return KeyFileState::Missing;
    const std::vector<std::uint8_t>& bytes = *read;
    if (bytes.size() != static_cast<std::size_t>(format::KeyFileBytes)) return KeyFileState::Short;
    values.resize(format::KeyValuesPerFile);
    for (int i = 0; i < format::KeyValuesPerFile; ++i) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[static_cast<std::size_t>(4 * i + b)];
        values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v);
    }
    return KeyFileState::Read;
}

inline std::int32_t searchKeyValue(std::int32_t fileValue) {
    return fileValue == format::LargestKeyValue ? fileValue - format::SearchKeyLowering : fileValue;
}

// Tables are indexed p * 128 + q - 128 from their element 0, for the square
// q = squareList[k] of every k = 1..64 and every piece code p = 0..12 (0 for
// an empty square). File A fills the A tables, file B the B tables.
inline std::int16_t loadKeyTables(const std::string& pathA, const std::string& pathB,
                                  const std::int16_t* squareList, std::int32_t* searchKeyA,
                                  std::int32_t* searchKeyB, std::int32_t* bookKeyA,
                                  std::int32_t* bookKeyB) {
    std::vector<std::int32_t> a, b;
    switch (readKeyValues(pathA, a)) {
        case KeyFileState::Missing:
            return format::KeyFileAMissing;
        case KeyFileState::Short:
            return format::KeyFileAShort;
        case KeyFileState::Read:
            break;
    }
    switch (readKeyValues(pathB, b)) {
        case KeyFileState::Missing:
            return format::KeyFileBMissing;
        case KeyFileState::Short:
            return format::KeyFileBShort;
        case KeyFileState::Read:
            break;
    }
    std::size_t next = 0;
    for (int k = 1; k <= 64; ++k) {
        int q = squareList[k];
        for (int p = 0; p < format::KeyPieces; ++p, ++next) {
            int x = p * 128 + q - 128;
            bookKeyA[x] = a[next];
            bookKeyB[x] = b[next];
            searchKeyA[x] = searchKeyValue(a[next]);
            searchKeyB[x] = searchKeyValue(b[next]);
        }
    }
    return format::KeysLoaded;
}

}  // namespace tarnwick::keys
