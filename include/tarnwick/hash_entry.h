#pragma once
// One transposition-table entry. The cut-off primitives read it by these
// offsets, so the layout is fixed.

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// What an entry's score says about the position (the type byte).
enum HashEntryType : std::uint8_t {
    RefutationEntry = 1,  // the value is at most the score
    FailLowEntry = 2,     // the value is at least the score: no move improved
    ExactEntry = 3,       // the value itself
};

// Aligned to its 8-byte words: searches that share a table read and write
// it word by word.
struct alignas(8) HashEntry {
    std::uint8_t move[6];     // 0..5: first six bytes of the move record
    std::uint8_t age;         // 6: rootMoveSerial when stored, 255 = empty
    std::uint8_t singleMove;  // 7: 1 single move, 2 otherwise (or moves searched)
    std::uint8_t unused8;     // 8: written 0 by the root-analysis stores, read by nobody
    std::uint8_t type;        // 9: a HashEntryType
    std::uint8_t expanded;    // 10: expanded value of the move's child
    std::uint8_t depth;       // 11
    std::uint8_t checkClass;  // 12
    std::uint8_t unused13;    // 13
    std::int16_t score;       // 14..15
    std::int32_t checkB;      // 16..19: key B of the node - mover
    std::int32_t checkA;      // 20..23: key A of the node - mover
};
static_assert(sizeof(HashEntry) == 24);
static_assert(offsetof(HashEntry, score) == 14);
static_assert(offsetof(HashEntry, checkB) == 16);
static_assert(offsetof(HashEntry, checkA) == 20);

constexpr std::int32_t HashTableEntries = 131071;
constexpr std::int32_t HashSlotsAtStart = 2 * 65535 - 1;  // 131069

}  // namespace tarnwick
