#pragma once
// Search state: ordering tables, root flags and the transposition tables.

#include <cstdint>
#include <vector>

#include "tarnwick/hash_entry.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

constexpr int MoveKeyCount = 1528;  // moveKey 0..1527

struct SearchState {
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> History{};
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> MateHistory{};
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> QsKiller{};
    OffsetArray<std::int16_t, -7, 40> BestMoveKey{};
    // Cleared together with BestMoveKey; nothing reads it.
    OffsetArray<std::int16_t, -7, 40> ClearedPerPly{};
    OffsetArray<std::int16_t, 0, 40> AlphaAtPly{};

    // Age of the entries the search stores: the number of the root move being
    // searched in the current iteration.
    std::uint8_t rootMoveSerial = 0;

    std::uint8_t whiteCastlingGone = 0;
    std::uint8_t blackCastlingGone = 0;

    std::int32_t hashSlots = 0;
    std::vector<HashEntry> HashTableA = std::vector<HashEntry>(HashTableEntries);
    std::vector<HashEntry> HashTableB = std::vector<HashEntry>(HashTableEntries);
};

}  // namespace tarnwick
