/*
 * Connects the engine's state to the opening-book primitives. The book index is read into
 * BookTable once. probeBookAtRoot leaves the candidate text for the game position in bookMoveText
 * and keeps the miss count. chooseBookMove later turns that text into an index among the root
 * moves, so it depends on what the probe left.
 */
#include "book/book.h"

#include <cstring>

#include "engine.h"
#include "platform/primitives.h"

namespace tarnwick {

std::int32_t loadBookIndex(Engine& engine) {
    return prim::INDEX_OPENINGS(engine.book.BookTable.zero());
}

void probeBookAtRoot(Engine& engine) {
    ProtocolState& protocol = engine.protocol;
    BookState& book = engine.book;
    // Cleared first, so the early return leaves no stale candidates for chooseBookMove.
    protocol.bookMoveText.clear();
    if (protocol.ownBook == 0 || engine.pos.gameMoveCount > LastBookGameMove ||
        book.bookMisses > MostBookMisses) {
        book.bookMisses = 0;
        return;
    }
    const std::int32_t lastIndex = book::LastProbedRecord;
    book::BookText text{};
    const std::int16_t found = prim::PROBE_OPENINGS(book.BookTable.zero(), &engine.pos.bookHashB,
                                                    &engine.pos.bookHashA, &lastIndex, &text);
    protocol.bookMoveText = text.text;
    // A hit sets the count back to 0. After four misses in a row the count is 4, which is above 3,
    // so the next call skips the probe and restarts the count.
    book.bookMisses = found != 0 ? 0 : book.bookMisses + 1;
}

long chooseBookMove(Engine& engine) {
    std::string& moveText = engine.protocol.bookMoveText;
    book::BookText text{};
    // A text longer than the buffer is no text the probe wrote: nothing to choose.
    if (moveText.size() >= sizeof(text.text)) return -1;
    std::memcpy(text.text, moveText.data(), moveText.size());
    const std::uint8_t index = prim::PICK_OPENING_MOVE(
        &text, engine.pos.Moves.zero(), engine.tables.SquareList.zero(), &engine.pos.lastRootIndex);
    moveText = text.text;
    return index == book::NoBookMove ? -1 : index;
}

}  // namespace tarnwick
