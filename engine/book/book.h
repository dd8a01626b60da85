#pragma once
// The engine's side of the opening book: the index in memory, the count of
// probes that found nothing, and the three steps that use them (loading the
// index at start-up, asking the book at the root, choosing the move at "go").
//
// ownBook and bookMoveText stay with the command loop (ProtocolState), which
// reads them when it answers "go".

#include <cstdint>

#include "tarnwick/book_format.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

class Engine;

// The book is asked only while the game is young...
constexpr std::int16_t LastBookGameMove = 20;
// ...and after this many misses in a row one position goes unasked.
constexpr std::int32_t MostBookMisses = 3;

struct BookState {
    // The index of the book file: key words and move-data position per record.
    OffsetArray<book::BookRecord, 0, book::BookTableRecords - 1> BookTable{};
    std::int32_t bookMisses = 0;  // consecutive probes that found nothing
};

// Start-up: reads the index of the book file into BookTable. A missing or
// empty file leaves an empty index, silently: the engine then searches.
// Returns the number of records indexed.
std::int32_t loadBookIndex(Engine& engine);

// The book step of root preparation, right after the root moves are
// generated: while the book is on, the game has played at most 20 moves and
// at most three probes in a row have missed, look the game position up and
// leave its candidates in bookMoveText; otherwise restart the miss count.
void probeBookAtRoot(Engine& engine);

// The book path of "go": draws one of the candidates in bookMoveText, leaves
// only its move there and returns its index among the legal root moves
// Moves[0..lastRootIndex], or -1 when the text names none of them (the search
// answers then). A book castling is the root list's castling record.
long chooseBookMove(Engine& engine);

}  // namespace tarnwick
