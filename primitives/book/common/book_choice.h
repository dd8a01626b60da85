#pragma once
// Choosing a book move: splitting the book text into its items, the random
// draw that favours the earlier items, and finding the chosen move in the
// root list. The draw takes its random numbers from the caller, so that its
// rule can be followed step by step with numbers chosen by hand.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tarnwick/board.h"
#include "tarnwick/book_format.h"

namespace tarnwick::book {

// Where one item's move stands in the text: "e2e4", "OO" or "OOO".
struct ItemMove {
    int start = 0;
    int length = 0;
};

struct BookItems {
    std::array<ItemMove, MostEntriesRead> moves{};
    int count = 0;
};

// The items of a book text, each a blank, its number, a full stop and the
// move. A text of any other shape has no items: nothing is played from it.
inline BookItems splitItems(std::string_view text) {
    BookItems items;
    std::size_t at = 0;
    while (at < text.size()) {
        if (items.count == MostEntriesRead || text[at] != ' ') return {};
        std::size_t digits = at + 1;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == at + 1 || digits >= text.size() || text[digits] != '.') return {};
        std::size_t start = digits + 1;
        std::size_t end = std::min(text.find(' ', start), text.size());
        if (end == start) return {};
        items.moves[static_cast<std::size_t>(items.count++)] = {static_cast<int>(start),
                                                                static_cast<int>(end - start)};
        at = end;
    }
    return items;
}

// The die of the draw: one in this many keeps a first draw of the last item.
constexpr int LastItemKeepDie = 7;

// Item number 1..k. A first draw of the last item stands only when a throw
// of a seven-sided die shows 1; otherwise the item is drawn once more from
// all k. So the last item comes less often than the others.
// `draw(n)` returns a uniform random integer 1..n.
template <typename Draw>
int drawItem(int k, Draw&& draw) {
    int e = draw(k);
    if (e == k && draw(LastItemKeepDie) != 1) e = draw(k);
    return e;
}

// The squares of a move text "e2e4" by the text-to-square rule, through
// SquareList. False when the text does not name two squares.
inline bool squaresOfText(std::string_view move, const std::int16_t* squareList, int& from,
                          int& to) {
    if (move.size() != 4) return false;
    for (int i = 0; i < 4; i += 2) {
        if (move[i] < 'a' || move[i] > 'h' || move[i + 1] < '1' || move[i + 1] > '8') return false;
    }
    auto square = [&](char file, char rank) {
        return squareList[file - 104 + 8 * (9 - (rank - '0'))];
    };
    from = square(move[0], move[1]);
    to = square(move[2], move[3]);
    return true;
}

// A castling record lists the rook's move; its bytes 2 and 5 hold the king's
// from- and to-square. Only the side to move's castlings are in the root
// list, so the wing alone finds the record.
inline bool castlingOnWing(const MoveRecord& m, bool shortWing) {
    if (!isCastlingKind(m.kind)) return false;
    // The king goes e1 (0x74) to g1 or c1, or e8 (0x04) to g8 or c8.
    const bool white = m.placed == 0x74;
    if (!white && m.placed != 0x04) return false;
    const int kingTo = white ? (shortWing ? 0x76 : 0x72) : (shortWing ? 0x06 : 0x02);
    return m.captured == kingTo;
}

// Index of the root move that `move` names in moves[0..lastRootIndex], or -1.
// An ordinary text never names a castling record, although the record's
// first two bytes are the rook's squares.
inline int findRootMove(std::string_view move, const MoveRecord* moves,
                        const std::int16_t* squareList, int lastRootIndex) {
    const bool shortCastle = move == "OO";
    if (shortCastle || move == "OOO") {
        for (int i = 0; i <= lastRootIndex; ++i) {
            if (castlingOnWing(moves[i], shortCastle)) return i;
        }
        return -1;
    }
    int from = 0, to = 0;
    if (!squaresOfText(move, squareList, from, to)) return -1;
    for (int i = 0; i <= lastRootIndex; ++i) {
        const MoveRecord& m = moves[i];
        if (m.from == from && m.to == to && !isCastlingKind(m.kind)) return i;
    }
    return -1;
}

// Replaces the text by the chosen item's move and the blank after it, when
// another item follows ("e2e4 ").
inline void keepChosenSlice(BookText& text, const ItemMove& move) {
    const std::size_t length = std::strlen(text.text);
    std::size_t end = static_cast<std::size_t>(move.start + move.length);
    if (end < length) ++end;
    const std::size_t size = end - static_cast<std::size_t>(move.start);
    std::memmove(text.text, text.text + move.start, size);
    text.text[size] = '\0';
}

}  // namespace tarnwick::book
