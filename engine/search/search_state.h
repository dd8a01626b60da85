#pragma once
// Search state: every scalar and table that only the search uses, grouped by
// lifetime. Scores inside the search are seen from the side that moved into a
// node (lower is better for the side to move); see search/node.h.

#include <cstdint>
#include <string>
#include <vector>

#include "search/zeroed_allocator.h"
#include "tarnwick/board.h"
#include "tarnwick/hash_entry.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

class InterfaceLink;
class SearchThreads;

constexpr int MoveKeyCount = 1528;  // moveKey 0..1527

// The quiescence table's age runs from here to QsAgeLast and round again; every
// search and every iteration starts it afresh.
constexpr std::int16_t QsAgeFirst = 2;
constexpr std::int16_t QsAgeLast = 30;

// The number of slots in use in each table. Every node takes a key's
// remainder by it; a division is slow, so the remainder comes from two
// multiplications by a factor worked out whenever the count is set (exact
// for every 32-bit key and count: D. Lemire, "Faster remainder by direct
// computation", 2019). Reads and compares as the plain count.
class SlotCount {
  public:
    constexpr SlotCount() = default;
    constexpr SlotCount(std::int32_t count) { *this = count; }  // NOLINT: reads as the count
    constexpr SlotCount& operator=(std::int32_t count) {
        count_ = count;
        factor_ = count > 0 ? ~std::uint64_t{0} / static_cast<std::uint32_t>(count) + 1 : 0;
        return *this;
    }
    constexpr operator std::int32_t() const { return count_; }  // NOLINT: reads as the count

    // key mod count as C++'s % gives it, moved into 0..count-1.
    constexpr std::int32_t slotOf(std::int32_t key) const {
        const auto magnitude =
            key < 0 ? 0u - static_cast<std::uint32_t>(key) : static_cast<std::uint32_t>(key);
        const std::uint32_t rest = remainder(magnitude);
        if (key >= 0 || rest == 0) return static_cast<std::int32_t>(rest);
        return count_ - static_cast<std::int32_t>(rest);
    }

  private:
    constexpr std::uint32_t remainder(std::uint32_t n) const {
        __extension__ using Wide = unsigned __int128;
        const std::uint64_t fraction = factor_ * n;
        return static_cast<std::uint32_t>(
            (static_cast<Wide>(fraction) * static_cast<std::uint32_t>(count_)) >> 64);
    }

    std::int32_t count_ = 0;
    std::uint64_t factor_ = 0;
};

// One entry of the quiescence table. Only the engine reads it, so its layout
// is free; the fields are those a quiescence node stores. Padded to 32 bytes
// so that no entry straddles two cache lines: a probe waits for one line.
struct alignas(32) QsEntry {
    std::uint8_t move[6];      // first six bytes of the move record
    std::uint8_t age;          // qsAge when stored
    std::uint8_t contentMark;  // 3 the node searched moves, 0 it had none
    std::uint8_t type;         // 1 refutation, 3 improved bound
    std::uint8_t depthMark;    // -qsDepth of the storing node, 0 for a quiescence root
    std::uint8_t ply;          // ply of the storing node
    std::uint8_t rootPly;      // qsRootPly when stored
    std::int16_t score;
    std::int32_t checkB;  // key B of the node + side to move at the storing node
    std::int32_t checkA;  // key A of the node + side to move at the storing node
};
static_assert(sizeof(QsEntry) == 32);

// The transposition and quiescence tables: zero when made, whatever their size.
using HashTable = std::vector<HashEntry, ZeroedAllocator<HashEntry>>;
using QsTableVector = std::vector<QsEntry, ZeroedAllocator<QsEntry>>;

// The last info line's facts, repeated with the final counts before "bestmove".
struct ReportedLine {
    bool valid = false;
    std::int16_t depth = 0;
    std::int16_t selDepth = 0;
    std::int16_t score = 0;
    std::string pv;
};

// The two transposition tables and the quiescence table: sized at "uci" and
// by the "Hash" option, kept across searches and games, and shared by every
// search of the engine.
struct HashTables {
    SlotCount hashSlots = 0;  // slots in use in each table
    // Several searches use the tables at once: entries are read and written
    // word by word, their check words folded (search/hash_tables.h).
    bool shared = false;
    HashTable HashTableA = HashTable(HashTableEntries);
    HashTable HashTableB = HashTable(HashTableEntries);
    QsTableVector QsTable = QsTableVector(HashTableEntries);
};

// The nodes that one root move's search took, for the measurements of how
// root moves can be shared among threads (bench/).
struct RootMoveCost {
    std::int16_t depth;
    long index;
    std::int32_t nodes;
};

// What one search owns besides its position.
struct SearchState {
    // ---- per game: which side a search has seen mating, by side ----
    // A side seen mating first looks for a mate in one; a new game, a
    // position without a legal move, or a search that finds no mate in 32
    // plies forgets it.
    OffsetArray<std::int16_t, -1, 1> mateFound{};

    // Table A's first entries as they were when the search began (hashfull).
    std::vector<HashEntry> hashUsageStart;

    // ---- ordering tables, cleared by every root preparation ----
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> History{};
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> MateHistory{};
    OffsetArray<std::uint8_t, 0, MoveKeyCount - 1> QsKiller{};
    OffsetArray<std::int16_t, -7, 40> BestMoveKey{};
    std::int16_t historyBase = 0;      // History value of an improvement, before depth
    std::int16_t mateHistoryBase = 0;  // offset of MateHistory values

    // ---- constants set at start-up ----
    OffsetArray<std::int16_t, 0, 32> PruneMarginByPly{};  // early-return margin by ply
    OffsetArray<std::int16_t, 0, 12> CaptureClass{};      // victim class by piece code

    // ---- path state, per ply from the root ----
    OffsetArray<std::int16_t, -5, 40> AlphaAtPly{};
    OffsetArray<std::uint8_t, 0, 40> CheckClassAtPly{};
    OffsetArray<std::uint8_t, 0, 40> CaptureAtPly{};
    OffsetArray<std::int16_t, 0, 40> ToSquareAtPly{};
    OffsetArray<std::int16_t, -1, 1> ChecksGiven{};  // by side: checks given along the path
    std::uint8_t reducedPath = 0;                    // a move on the path was reduced

    // ---- per search and per iteration ----
    std::int16_t iterationDepth = 0;
    // Age of the entries the search stores: the number of the root move being
    // searched in the current iteration.
    std::uint8_t rootMoveSerial = 0;
    std::uint8_t searchActive = 0;  // 0 once time ran out or input arrived
    double deadline = 0;            // platform::secondsNow() value at which to stop
    // Root preparation ran out of time before every root move had its
    // one-ply search: only the first moves of the root list are ranked.
    bool rootListCut = false;
    std::int32_t nodeCount = 0;  // nodes of the current root move
    // With several threads: the part of nodeCount already added to their
    // common count.
    std::int32_t nodesCounted = 0;
    std::int32_t pollCounter = 0;  // nodes since input was last peeked
    double nextPeekSeconds = 0;    // platform::secondsNow() value of the next peek by the clock
    std::int16_t qsAge = 0;
    std::uint8_t qsRootPly = 0;
    std::uint8_t drawCheckPly = 0;  // quiescence material draws from this ply on
    std::int16_t lowMaterialBonus = 0;
    std::int16_t quietExtensionSpan = 0;
    std::int16_t checkExtensionSpan = 0;
    std::int16_t extensionFloor = 0;
    std::int16_t iterationBest = 0;
    // The deepest ply that a node of the iteration reached, quiescence
    // included: the "seldepth" of the reports.
    std::int16_t selDepth = 0;
    std::int16_t previousBestIndex = 0;
    // Beyond the per-root-move count: every node of the search so far, for the
    // reports.
    std::uint64_t totalNodes = 0;
    double searchStart = 0;
    // "go nodes": the search stops once totalNodes + nodeCount reaches it (0 = no limit).
    std::uint64_t nodeLimit = 0;
    // "go ponder": the search runs without a deadline until the input peek
    // takes a "ponderhit", which gives it the thinking time and the node
    // budget of the same "go" without "ponder", counted from then.
    bool ponderPending = false;
    double ponderHitSeconds = 0;
    std::uint64_t ponderHitNodeLimit = 0;
    ReportedLine lastReport;
    // The principal variation of the current best root move, root move
    // first: its second move is the reply "bestmove" offers to ponder on.
    std::string bestLine;
    // Root lines wanted ("MultiPV"); with more than one, every searched root
    // move keeps the line of the last depth that searched it.
    std::int16_t multiPv = 1;
    std::vector<ReportedLine> rootLines;
    // The root list with its scores as the last iteration of the engine's own
    // search that searched every root move left it, best first (empty: none
    // yet). An iteration cut short overwrites the scores of the moves it
    // reached with deeper ones, so that the list then mixes two depths.
    std::vector<MoveRecord> completedRoot;
    std::int16_t completedDepth = 0;  // the depth that completedRoot's scores come from
    std::string shownFirst;           // the move at the head of the last block of lines written
    // Lines from the first iteration on, not only from depth 4 on: an
    // analysis wants to see every search.
    bool reportEveryDepth = false;
    bool rootLinesPending = false;  // kept since the lines were last written
    // The interface that the command loop lends while it runs (null
    // otherwise): the search peeks at its input and writes its info lines.
    InterfaceLink* interface = nullptr;
    // The threads that search the root moves together (null: this search
    // alone), and this search's place among them (0 leads: it reports,
    // keeps the clock and reads the input).
    SearchThreads* threads = nullptr;
    int threadIndex = 0;
    // When set, a search alone logs here what each root move cost.
    std::vector<RootMoveCost>* rootMoveCosts = nullptr;

    // ---- the root, set by root preparation ----
    std::int16_t rootCheckClass = 0;
    std::uint8_t lastGameMoveCaptured = 0;
    std::uint8_t whiteCastlingGone = 0;
    std::uint8_t blackCastlingGone = 0;
    std::int32_t repetitionKeyA = 0;
    std::int32_t repetitionKeyB = 0;
    std::int16_t halfRootMoves = 0;
    std::uint8_t keepSecondTable = 0;
};

}  // namespace tarnwick
