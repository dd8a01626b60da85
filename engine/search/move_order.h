#pragma once
// The two moves of the ordering that every move list shares: a candidate
// swapped to the front of what is left, and the rest sorted by score.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/primitives.h"
#include "tarnwick/board.h"

namespace tarnwick {

// Exchanges the first eight bytes of two records (the move and its score);
// bytes 8 and 9 stay with their slots, as in the sorts.
inline void swapMoveFronts(MoveRecord& a, MoveRecord& b) {
    constexpr std::size_t Front = offsetof(MoveRecord, rookRight);
    static_assert(Front == 8, "the move and its score fill the first eight bytes");
    if (&a == &b) return;
    unsigned char held[Front];
    std::memcpy(held, &a, Front);
    std::memcpy(&a, &b, Front);
    std::memcpy(&b, held, Front);
}

// Sorts list[first .. last] by score, best first.
inline void sortMoves(MoveRecord* list, long first, long last) {
    const auto from = static_cast<std::int16_t>(first);
    const auto to = static_cast<std::int16_t>(last);
    prim::ORDER_RANGE(list, &from, &to);
}

}  // namespace tarnwick
