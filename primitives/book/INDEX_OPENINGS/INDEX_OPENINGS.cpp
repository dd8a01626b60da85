#include "book/INDEX_OPENINGS/INDEX_OPENINGS.h"

#include "book/common/book_file.h"

namespace {

namespace book = tarnwick::book;

// Enough of the file for every record the table can hold, with the eleven
// entries that the probe may read from the move data of the last one.
constexpr std::size_t BytesForFullTable = book::HeaderBytes +
                                          book::RecordBytes * (book::BookTableRecords - 1) +
                                          book::MoveDataOffset + 2 * book::MostEntriesRead;

}  // namespace
namespace tarnwick::api {

// Records follow the header every 20 bytes to the end of the file. A record
// is indexed when both key words and the start of its move data lie inside
// the file and every entry that the probe would read names playing squares;
// the table is cleared first, so a shorter book leaves no stale records.
int32_t INDEX_OPENINGS(BookRecord* bookTable) {
    for (int i = 0; i < book::BookTableRecords; ++i) bookTable[i] = BookRecord{0, 0, 0};
    const book::Bytes bytes = book::readBookBytes(0, BytesForFullTable);
    int32_t indexed = 0;
    for (std::size_t at = book::HeaderBytes;
         at + book::MoveDataOffset < bytes.size() && indexed < book::BookTableRecords;
         at += book::RecordBytes) {
        const std::size_t moves = at + book::MoveDataOffset;
        if (!book::readMoveList(bytes, moves).valid) continue;
        // Positions in the table are 1-based, as the probe reads them.
        bookTable[indexed++] = BookRecord{book::i32At(bytes, at), book::i32At(bytes, at + 4),
                                          static_cast<int32_t>(moves + 1)};
    }
    return indexed;
}

}  // namespace tarnwick::api
