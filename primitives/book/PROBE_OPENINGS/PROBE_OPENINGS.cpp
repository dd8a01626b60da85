#include "book/PROBE_OPENINGS/PROBE_OPENINGS.h"

#include <algorithm>

#include "book/common/book_file.h"
namespace tarnwick::api {

// The first record of entries 0..lastIndex with both key words equal wins.
// Its move data is read afresh from the file; a file that has changed since
// the index was read, so that the data no longer reads as moves, counts as
// not found.
int16_t PROBE_OPENINGS(const BookRecord* bookTable, L bookHashB, L bookHashA, L lastIndex,
                       BookText* text) {
    namespace book = tarnwick::book;
    text->text[0] = '\0';
    const int32_t last = std::min<int32_t>(*lastIndex, book::BookTableRecords - 1);
    const BookRecord* found = nullptr;
    for (int32_t i = 0; i <= last && found == nullptr; ++i) {
        const BookRecord& r = bookTable[i];
        if (r.movesAt > 0 && r.firstKey == *bookHashB && r.secondKey == *bookHashA) found = &r;
    }
    if (found == nullptr) return 0;
    const book::Bytes bytes = book::readBookBytes(found->movesAt - 1, 2 * book::MostEntriesRead);
    const book::MoveList list = book::readMoveList(bytes, 0);
    if (bytes.empty() || !list.valid) return 0;
    book::formatBookText(list, *text);
    return 1;
}

}  // namespace tarnwick::api
