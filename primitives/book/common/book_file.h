#pragma once
// Reading the book file, shared by the index and the probe. The file comes
// from outside: every read is bounded by the file's length, and move data
// whose squares are not playing squares is reported as such, so that neither
// library ever turns a damaged record into text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tarnwick/board.h"
#include "tarnwick/book_format.h"
#include "tarnwick/data_path.h"
#include "tarnwick/file_access.h"

namespace tarnwick::book {

using Bytes = std::vector<std::uint8_t>;

// Up to `limit` bytes of the book file from byte `offset`, found in the
// working directory or else beside the executable. Empty when the file is
// missing or holds nothing there.
inline Bytes readBookBytes(long offset, std::size_t limit) {
    std::string path = DataFolders::standard().locate(BookFile);
    if (path.empty() || offset < 0) return {};
    return readFileBytes(path, static_cast<std::uint64_t>(offset), limit).value_or(Bytes{});
}

inline std::int32_t i32At(const Bytes& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[at + static_cast<std::size_t>(b)];
    return static_cast<std::int32_t>(v);
}

struct MoveEntry {
    std::uint8_t first;   // from-square or castling code
    std::uint8_t second;  // to-square; not read after a castling code
};

struct MoveList {
    std::array<MoveEntry, MostEntriesRead> entries{};
    int count = 0;
    bool valid = true;  // false when an entry names a square off the board
};

// The entries of the move data that starts at byte `at` of `bytes`, read as
// the probe reads them: two bytes at a time, at most eleven entries, up to a
// byte 255 or the end of what was read.
inline MoveList readMoveList(const Bytes& bytes, std::size_t at) {
    MoveList list;
    for (int n = 0; n < MostEntriesRead; ++n) {
        std::size_t j = at + 2 * static_cast<std::size_t>(n);
        if (j >= bytes.size() || bytes[j] == EndOfMoves) break;
        std::uint8_t c = bytes[j];
        if (isCastlingCode(c)) {
            list.entries[static_cast<std::size_t>(list.count++)] = {c, 0};
            continue;
        }
        if (j + 1 >= bytes.size() || !isPlayingSquare(c) || !isPlayingSquare(bytes[j + 1])) {
            list.valid = false;
            break;
        }
        list.entries[static_cast<std::size_t>(list.count++)] = {c, bytes[j + 1]};
    }
    return list;
}

// The book text of a move list: " 1.e2e4 2.d2d4", castling as " 3.OO" or
// " 3.OOO" whatever the colour.
inline void formatBookText(const MoveList& list, BookText& out) {
    std::size_t length = 0;
    auto put = [&](char c) {
        if (length + 1 < sizeof(out.text)) out.text[length++] = c;
    };
    auto square = [&](int sq) {
        put(static_cast<char>('a' + sq % 16));
        put(static_cast<char>('8' - sq / 16));
    };
    for (int n = 0; n < list.count; ++n) {
        const MoveEntry& e = list.entries[static_cast<std::size_t>(n)];
        put(' ');
        if (n + 1 >= 10) put(static_cast<char>('0' + (n + 1) / 10));
        put(static_cast<char>('0' + (n + 1) % 10));
        if (isCastlingCode(e.first)) {
            const char* castle = isShortCastlingCode(e.first) ? ".OO" : ".OOO";
            while (*castle != '\0') put(*castle++);
        } else {
            put('.');
            square(e.first);
            square(e.second);
        }
    }
    out.text[length] = '\0';
}

}  // namespace tarnwick::book
