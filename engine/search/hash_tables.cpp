#include "search/hash_tables.h"

#include <cstring>

#include "platform/primitives.h"
#include "search/search_threads.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

// Keys are 32-bit words of either sign; their differences wrap.
std::int32_t wrappingDifference(std::int32_t a, int b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The entry a store writes, over what the slot held (the bytes that no store
// sets stay as they were).
HashEntry storedEntry(const Engine& engine, HashEntry entry, const StoreFields& f,
                      std::uint8_t type, std::int16_t score) {
    std::memcpy(entry.move, &engine.pos.Moves[f.moveIndex], sizeof entry.move);
    entry.age = engine.search.rootMoveSerial;
    entry.singleMove = f.singleMove;
    entry.type = type;
    entry.expanded = f.expanded;
    entry.depth = f.depth;
    entry.checkClass = f.checkClass;
    entry.score = score;
    entry.checkB = f.key.checkB;
    entry.checkA = f.key.checkA;
    return entry;
}

// Which of the two tables a store writes to.
enum class Table { A, B };

// Both entries of a store's slot, as read before it decides where to write.
struct SlotPair {
    std::size_t at;
    HashEntry a;
    HashEntry b;
};

SlotPair slotsOf(Engine& engine, const StoreFields& f) {
    const auto at = static_cast<std::size_t>(f.key.slot);
    return {at, loadEntryA(engine.hash, at), loadEntry(engine.hash, engine.hash.HashTableB[at])};
}

void saveTo(Engine& engine, Table table, std::size_t at, const HashEntry& entry) {
    if (table == Table::A) {
        saveEntryA(engine.hash, at, entry);
    } else {
        saveEntry(engine.hash, engine.hash.HashTableB[at], entry);
    }
}

void writeEntry(Engine& engine, Table table, std::size_t at, const HashEntry& was,
                const StoreFields& f, std::uint8_t type, std::int16_t score) {
    saveTo(engine, table, at, storedEntry(engine, was, f, type, score));
}

// The root analysis's stores also clear byte 8.
void writeRootEntry(Engine& engine, Table table, std::size_t at, const HashEntry& was,
                    const StoreFields& f, std::uint8_t type, std::int16_t score) {
    HashEntry entry = storedEntry(engine, was, f, type, score);
    entry.unused8 = 0;
    saveTo(engine, table, at, entry);
}

// An entry is current when it was stored while the same root move was being
// searched.
bool isCurrent(const Engine& engine, const HashEntry& entry) {
    return entry.age == engine.search.rootMoveSerial;
}

// Ages are root move numbers, restarting at 1 with every iteration. Searched
// alone, an age above the current root move's marks an earlier iteration's
// later root move. With threads, the root moves up to the newest one taken
// are searched at the same time, so their entries may be of this iteration
// too: only an age above all of them marks an earlier iteration for sure.
int newestSerial(const SearchState& s) {
    return s.threads == nullptr ? s.rootMoveSerial : s.threads->newestSerial();
}

// Table B keeps a deeper result of the current root move.
bool deeperCurrentInB(const Engine& engine, const HashEntry& b, int depth) {
    return b.depth > depth && isCurrent(engine, b);
}

// A fail-low result does not displace a deeper entry of this iteration, nor
// an equally deep one that says more than "at least".
bool protectedFromFailLow(const Engine& engine, const HashEntry& e, int depth) {
    return e.depth >= depth && e.age <= newestSerial(engine.search) &&
           (e.depth > depth || e.type != FailLowEntry);
}

}  // namespace

TableKey tableKey(const HashTables& tables, std::int32_t hashA, std::int32_t hashB, int mover) {
    return {tables.hashSlots.slotOf(hashA), wrappingDifference(hashA, mover),
            wrappingDifference(hashB, mover)};
}

bool entryMatches(const HashEntry& entry, const TableKey& key) {
    return entry.checkA == key.checkA && entry.checkB == key.checkB;
}

std::int16_t entryMoveKey(const HashEntry& entry) {
    return static_cast<std::int16_t>(moveKey(entry.move[4], entry.move[1]));
}

void storeExact(Engine& engine, const StoreFields& f) {
    const SearchState& s = engine.search;
    auto [at, a, b] = slotsOf(engine, f);
    const std::int16_t score = mateScoreByPly(f.score, engine.pos.ply);
    const int serial = s.rootMoveSerial;
    // Table A keeps a deeper entry only when this iteration stored it, under
    // the current or the previous root move or one of the first half of the
    // root list; otherwise the exact result goes there.
    if (a.depth <= f.depth || a.age > newestSerial(s) ||
        (s.halfRootMoves < a.age && a.age < serial - 1)) {
        writeEntry(engine, Table::A, at, a, f, ExactEntry, score);
    } else if (!deeperCurrentInB(engine, b, f.depth)) {
        writeEntry(engine, Table::B, at, b, f, ExactEntry, score);
    }
}

void storeRefutation(Engine& engine, const StoreFields& f) {
    auto [at, a, b] = slotsOf(engine, f);
    if (a.depth <= f.depth) {
        writeEntry(engine, Table::A, at, a, f, RefutationEntry, f.score);
    } else if (!deeperCurrentInB(engine, b, f.depth)) {
        writeEntry(engine, Table::B, at, b, f, RefutationEntry, f.score);
    }
}

void storeFailLow(Engine& engine, const StoreFields& f) {
    auto [at, a, b] = slotsOf(engine, f);
    if (!protectedFromFailLow(engine, a, f.depth)) {
        writeEntry(engine, Table::A, at, a, f, FailLowEntry, f.score);
    } else if (!protectedFromFailLow(engine, b, f.depth)) {
        writeEntry(engine, Table::B, at, b, f, FailLowEntry, f.score);
    }
}

// The root analysis fills table A only with deeper results; keepSecondTable
// guards table B's entries from the one-ply pre-search.
void storeRootExact(Engine& engine, const StoreFields& f) {
    const bool keep = engine.search.keepSecondTable != 0;
    auto [at, a, b] = slotsOf(engine, f);
    const std::int16_t score = mateScoreByPly(f.score, engine.pos.ply);
    const bool toA = a.depth < f.depth;
    if (!toA) {
        const bool bDeepEnough = b.depth > f.depth || (b.depth == f.depth && keep);
        if (bDeepEnough && (keep || isCurrent(engine, b))) return;
    }
    writeRootEntry(engine, toA ? Table::A : Table::B, at, toA ? a : b, f, ExactEntry, score);
}

void storeRootRefutation(Engine& engine, const StoreFields& f) {
    const bool keep = engine.search.keepSecondTable != 0;
    auto [at, a, b] = slotsOf(engine, f);
    const bool toA = a.depth < f.depth;
    if (!toA) {
        if (b.depth > f.depth && (keep || isCurrent(engine, b))) return;
        if (b.depth <= f.depth && keep) return;
    }
    writeRootEntry(engine, toA ? Table::A : Table::B, at, toA ? a : b, f, RefutationEntry, f.score);
}

bool boundCutTest(Engine& engine, const HashEntry& entry, std::int16_t& alpha, std::int16_t beta,
                  std::uint8_t depth) {
    const auto ply = static_cast<std::uint8_t>(engine.pos.ply);
    constexpr std::int32_t Only = 0;  // the primitive reads table[slot]: the entry alone
    return prim::BOUND_CUT_TEST(&alpha, &beta, &depth, &engine.search.rootMoveSerial, &ply, &entry,
                                &Only) != 0;
}

bool keyedBoundCutTest(Engine& engine, const HashEntry& entry, std::int16_t& alpha,
                       std::int16_t beta, std::uint8_t depth, const TableKey& key) {
    const auto ply = static_cast<std::uint8_t>(engine.pos.ply);
    constexpr std::int32_t Only = 0;
    return prim::KEYED_BOUND_CUT_TEST(&alpha, &beta, &depth, &engine.search.rootMoveSerial, &ply,
                                      &entry, &Only, &key.checkA, &key.checkB) != 0;
}

}  // namespace tarnwick
