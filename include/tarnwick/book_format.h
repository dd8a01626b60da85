#pragma once
// The opening book file, its index records and its text, shared by the book
// libraries, the engine and the program that writes the book.
//
// File layout (byte offsets from 0, integers little-endian):
//   0 .. 15            a header that nothing reads
//   16 + 20n .. +3     record n: first key word, compared with bookHashB
//   20 + 20n .. +3     second key word, compared with bookHashA
//   24 + 20n .. +11    move data: two-byte entries (from, to) ending at a byte 255
// A first byte of 120..123 marks a castling; its second byte is not read.

#include <cstdint>

namespace tarnwick::book {

inline constexpr const char* BookFile = "Book/pelgrin.pgq";

constexpr int HeaderBytes = 16;
constexpr int RecordBytes = 20;
constexpr int MoveDataOffset = 8;  // within a record, after the two key words
constexpr int MoveDataBytes = 12;
// The probe reads entries j = s, s + 2, .. while j <= s + 20 from the move
// data at s: at most eleven, the last ones running into the next record.
constexpr int MostEntriesRead = 11;
constexpr std::uint8_t EndOfMoves = 255;

// Castling codes: the white ones first, then the black ones.
constexpr std::uint8_t CastleWhiteShortCode = 120;
constexpr std::uint8_t CastleWhiteLongCode = 121;
constexpr std::uint8_t CastleBlackShortCode = 122;
constexpr std::uint8_t CastleBlackLongCode = 123;
constexpr bool isCastlingCode(int c) {
    return c >= 120 && c <= 123;
}
constexpr bool isShortCastlingCode(int c) {
    return c == 120 || c == 122;
}

// The index in memory holds this many records; the probe scans entries
// 0..LastProbedRecord of it.
constexpr int BookTableRecords = 7612;
constexpr std::int32_t LastProbedRecord = 6711;
constexpr int MostBookPositions = LastProbedRecord + 1;

// One index record: the two key words and the 1-based file position of the
// record's move data (0 in a record that holds nothing).
struct BookRecord {
    std::int32_t firstKey;
    std::int32_t secondKey;
    std::int32_t movesAt;

    friend bool operator==(const BookRecord&, const BookRecord&) = default;
};
static_assert(sizeof(BookRecord) == 12, "index records are three i32");

// The candidates of a book position as text, NUL-terminated: one item per
// entry, " 1.e2e4 2.d2d4", a castling as " 3.OO" or " 3.OOO". Eleven items
// need at most 9 * 7 + 2 * 8 characters.
struct BookText {
    char text[96];
};

// The chooser's answer when its text names no move of the root list.
constexpr std::uint8_t NoBookMove = 255;

}  // namespace tarnwick::book
