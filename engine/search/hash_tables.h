#pragma once
// The two transposition tables: table A keeps the deeper and more recent
// results, table B what A refuses. Both use the same slot. The cut-off tests
// are primitives of their own; the stores are the engine's.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

// Where a position lives in the tables and the words that confirm it.
struct TableKey {
    std::int32_t slot;    // the node's key A mod hashSlots, never negative
    std::int32_t checkA;  // key A of the node - mover
    std::int32_t checkB;  // key B of the node - mover
};

// Asks for the lines that the probes of a position just made will read (both
// ends of each main entry, which may straddle two lines), so that memory
// answers while the node does its first steps. Always inlined: GCC 12 takes
// a function that only prefetches for one without effects and drops the call.
[[gnu::always_inline]] inline void prefetchSlots(const HashTables& tables, std::int32_t hashA) {
    const auto at = static_cast<std::size_t>(tables.hashSlots.slotOf(hashA));
    const auto* a = reinterpret_cast<const char*>(tables.HashTableA.data() + at);
    const auto* b = reinterpret_cast<const char*>(tables.HashTableB.data() + at);
    __builtin_prefetch(a);
    __builtin_prefetch(a + sizeof(HashEntry) - 1);
    __builtin_prefetch(b);
    __builtin_prefetch(b + sizeof(HashEntry) - 1);
    __builtin_prefetch(tables.QsTable.data() + at);
}

// Reading and writing an entry. A search alone uses plain memory. Searches
// that share the tables (HashTables::shared) read and write an entry as
// 64-bit words, each whole, and keep its third word (the check words) folded
// with the first two: an entry read while another search was writing it
// unfolds into check words that belong to no position, so a probe takes it
// for a miss instead of trusting a move and a score of another position.
namespace table_words {

using Word = std::uint64_t __attribute__((may_alias));
constexpr int Folded = 2;  // the word of the check words, in both entry types

template <class Entry>
constexpr int wordsOf() {
    static_assert(sizeof(Entry) % sizeof(Word) == 0 && alignof(Entry) >= alignof(Word));
    return static_cast<int>(sizeof(Entry) / sizeof(Word));
}

}  // namespace table_words

template <class Entry>
Entry loadEntry(const HashTables& tables, const Entry& slot) {
    if (!tables.shared) return slot;
    using table_words::Word;
    constexpr int Words = table_words::wordsOf<Entry>();
    std::uint64_t words[Words];
    const auto* from = reinterpret_cast<const Word*>(&slot);
    for (int i = 0; i < Words; ++i) words[i] = __atomic_load_n(from + i, __ATOMIC_RELAXED);
    words[table_words::Folded] ^= words[0] ^ words[1];
    Entry entry;
    std::memcpy(&entry, words, sizeof entry);
    return entry;
}

template <class Entry>
void saveEntry(const HashTables& tables, Entry& slot, const Entry& entry) {
    if (!tables.shared) {
        slot = entry;
        return;
    }
    using table_words::Word;
    constexpr int Words = table_words::wordsOf<Entry>();
    std::uint64_t words[Words];
    std::memcpy(words, &entry, sizeof entry);
    words[table_words::Folded] ^= words[0] ^ words[1];
    auto* to = reinterpret_cast<Word*>(&slot);
    for (int i = 0; i < Words; ++i) __atomic_store_n(to + i, words[i], __ATOMIC_RELAXED);
}

// Table A marks an empty entry by age 255 (older than any search), and its
// memory comes zeroed from the system: there the age byte is kept inverted,
// so that a table just taken from the system reads as empty in every entry
// without a byte of it written. Every access to table A goes through these.
constexpr std::uint8_t TableAAgeFlip = 0xFF;

inline HashEntry loadEntryA(const HashTables& tables, std::size_t at) {
    HashEntry entry = loadEntry(tables, tables.HashTableA[at]);
    entry.age ^= TableAAgeFlip;
    return entry;
}

inline void saveEntryA(HashTables& tables, std::size_t at, HashEntry entry) {
    entry.age ^= TableAAgeFlip;
    saveEntry(tables, tables.HashTableA[at], entry);
}

// Mate scores carry the ply of the node that meets them: one beyond
// +-StoredMateBound is moved toward zero by `ply`, as the exact stores keep it
// and as a probe takes it back from an entry; any other score is as it is.
constexpr std::int16_t mateScoreByPly(int score, int ply) {
    if (score > StoredMateBound) return static_cast<std::int16_t>(score - ply);
    if (score < -StoredMateBound) return static_cast<std::int16_t>(score + ply);
    return static_cast<std::int16_t>(score);
}

// mover: the side that made the move into the position.
TableKey tableKey(const HashTables& tables, std::int32_t hashA, std::int32_t hashB, int mover);
bool entryMatches(const HashEntry& entry, const TableKey& key);
// moveKey of the entry's move: moving piece on its destination.
std::int16_t entryMoveKey(const HashEntry& entry);

// What every store writes besides its type.
struct StoreFields {
    std::int16_t score;
    long moveIndex;  // the move, in Moves
    std::uint8_t depth;
    std::uint8_t expanded;
    std::uint8_t singleMove;
    std::uint8_t checkClass;
    TableKey key;
};

void storeExact(Engine& engine, const StoreFields& f);       // type 3
void storeFailLow(Engine& engine, const StoreFields& f);     // type 2
void storeRefutation(Engine& engine, const StoreFields& f);  // type 1
void storeRootExact(Engine& engine, const StoreFields& f);
void storeRootRefutation(Engine& engine, const StoreFields& f);

// The cut-off primitives, on an entry as loadEntry read it. On a cut-off,
// alpha holds the score to return; a refutation entry may also tighten alpha
// without a cut-off. The keyed test first checks that the entry holds the
// position of `key`; the other trusts the caller's check.
bool boundCutTest(Engine& engine, const HashEntry& entry, std::int16_t& alpha, std::int16_t beta,
                  std::uint8_t depth);
bool keyedBoundCutTest(Engine& engine, const HashEntry& entry, std::int16_t& alpha,
                       std::int16_t beta, std::uint8_t depth, const TableKey& key);

}  // namespace tarnwick
