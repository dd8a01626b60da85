// Behaviour of the full-width node and the root search on small positions
// whose results are known: mates found at their exact scores, positions
// without moves, repetitions, the single-move byte of a table entry, a
// stopped search that stores nothing, reproducible node counts, and the game
// position left exactly as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/line_channel.h"
#include "platform/timer.h"
#include "protocol/channel_link.h"
#include "search/child_search.h"
#include "search/hash_tables.h"
#include "search/node.h"
#include "search/root_search.h"
#include "search/table_size.h"
#include "state/make_move.h"
#include "support/game_snapshot.h"
#include "support/pipes.h"
#include "support/test_support.h"
#include "unit/search/search_scene.h"

namespace tarnwick::test {
namespace {

// A node is entered with its move made, and the move taken back after it, as
// a parent's child search does.
std::int16_t searchMadeNode(Engine& e, std::uint8_t depth, std::int16_t alpha, std::int16_t beta,
                            std::int16_t reduction, std::uint8_t kind, std::uint8_t& expanded,
                            long move) {
    const MadeMove made =
        makeSearchMove(e, move, e.search.whiteCastlingGone + e.search.blackCastlingGone != 2);
    const std::int16_t score =
        searchNode(e, made, depth, alpha, beta, reduction, kind, expanded, move);
    unmakeMove(e, move, made);
    return score;
}

constexpr std::int16_t Open = 32766;  // the full window: alpha 32766, beta -32766

// Makes the move in record `slot` for the side to move at ply - 1 into
// PlyState[ply], as a parent's child would, and hands the turn over.
void playOnPath(Engine& e, int ply, long slot, const MoveRecord& move) {
    PositionState& p = e.pos;
    p.Moves[slot] = move;
    p.ply = static_cast<std::int16_t>(ply);
    p.PlyState[ply] = p.PlyState[ply - 1];
    makeMove(e, slot);
    p.sideToMove = static_cast<std::int16_t>(-p.sideToMove);
}

MoveRecord quietMove(const char* from, const char* to, int piece) {
    MoveRecord m{};
    m.from = static_cast<std::uint8_t>(sq(from));
    m.to = static_cast<std::uint8_t>(sq(to));
    m.placed = m.moving = static_cast<std::uint8_t>(piece);
    return m;
}

// ------------------------------------------------------------------ mates

// Ra8 mates at once: no reply, so the root move is worth 32766 at any depth.
TEST(RootSearch, FindsMateInOne) {
    SearchScene scene("fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    const long mate = scene.rootMove("a1a8");
    for (int depth = 1; depth <= 4; ++depth) {
        EXPECT_EQ(scene.searchRootMove(mate, depth), 32766) << "depth " << depth;
    }
    EXPECT_LT(scene.searchRootMove(scene.rootMove("a1a7"), 3), 32600);
}

// 1. Ra7 leaves only Kg8, and 2. Rb8 mates: the mated node sits at ply 3, so
// it returns 32766 - 3, which reaches the root through two negations.
TEST(RootSearch, FindsMateInTwo) {
    SearchScene scene("fen 7k/8/8/8/8/8/1R6/R3K3 w - - 0 1");
    const long quiet = scene.rootMove("a1a7");
    EXPECT_EQ(scene.searchRootMove(quiet, 3), 32766 - 3);
    EXPECT_EQ(scene.searchRootMove(quiet, 4), 32766 - 3);
}

// Qg6 leaves Black without a move and not in check.
TEST(RootSearch, StalemateIsADraw) {
    SearchScene scene("fen 7k/5K2/8/8/8/8/8/6Q1 w - - 0 1");
    EXPECT_EQ(scene.searchRootMove(scene.rootMove("g1g6"), 3), 0);
}

// A node whose side to move has no move returns 32766 - ply when mated (the
// smothered mate Nf7: every king square is the king's own) and 0 when
// stalemated, at whatever ply it stands.
TEST(SearchNode, PositionWithoutMovesScoresByPly) {
    struct Case {
        const char* position;
        const char* move;
        int ply;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"fen 6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", "g5f7", 1, 32766 - 1},
        {"fen 6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", "g5f7", 3, 32766 - 3},
        {"fen 7k/5K2/8/8/8/8/8/6Q1 w - - 0 1", "g1g6", 1, 0},
        {"fen 7k/5K2/8/8/8/8/8/6Q1 w - - 0 1", "g1g6", 3, 0},
    };
    for (const Case& c : cases) {
        SearchScene scene(c.position);
        Engine& e = scene.e();
        const long move = scene.rootMove(c.move);
        // The plies above the node hold the root position.
        for (int ply = 1; ply < c.ply; ++ply) e.pos.PlyState[ply] = e.pos.PlyState[0];
        e.pos.ply = static_cast<std::int16_t>(c.ply);
        std::uint8_t expanded = 0;
        const std::int16_t score = searchMadeNode(e, 2, Open, -Open, 0, 0, expanded, move);
        EXPECT_EQ(score, c.expected) << c.position << " at ply " << c.ply;
        EXPECT_EQ(expanded, 1);
    }
}

// The mate-in-one probe's look at each root move: with the search stopped
// every reply returns at once and cuts, so only a root move that leaves no
// reply at all scores 32766; the others score the cut, -32766. At depth 1 the
// shallow search writes each move's check code.
TEST(MateProbeSearch, StoppedSearchShowsOnlyTheMate) {
    SearchScene scene("fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    Engine& e = scene.e();
    for (long i = 0; i < scene.rootMoveCount(); ++i) {
        e.pos.Moves[i].kind = 0;
        const std::int16_t score = mateProbeSearch(e, i);
        const bool mate = i == scene.rootMove("a1a8");
        EXPECT_EQ(score, mate ? 32766 : -32766) << "root move " << i;
        EXPECT_EQ(e.tables.CheckClass[e.pos.Moves[i].kind], mate ? 2 : 0) << "root move " << i;
    }
}

// ------------------------------------------------------------ repetitions

// Knights out and back: the last move of the line brings back the position
// of four plies before. At ply 4 that is the root position, which the node
// scores 0 without searching below it, unless a reduced move led there. At
// ply 5 the node does not look.
TEST(SearchNode, OnlyAReturnToTheRootAtPlyFourIsADraw) {
    const MoveRecord line[] = {
        quietMove("g1", "f3", WhiteKnight), quietMove("g8", "f6", BlackKnight),
        quietMove("f3", "g1", WhiteKnight), quietMove("f6", "g8", BlackKnight),
        quietMove("g1", "f3", WhiteKnight),
    };
    struct Case {
        int ply;  // of the node making the line's last move
        std::int16_t reduction;
        bool draw;
    };
    for (const Case c : {Case{4, 0, true}, Case{4, 1, false}, Case{5, 0, false}}) {
        SearchScene scene("startpos", 6);
        Engine& e = scene.e();
        for (int ply = 1; ply < c.ply; ++ply) playOnPath(e, ply, ply * PlySegment, line[ply - 1]);
        const long last = c.ply * PlySegment;
        e.pos.Moves[last] = line[c.ply - 1];
        e.pos.ply = static_cast<std::int16_t>(c.ply);
        e.search.nodeCount = 0;
        std::uint8_t expanded = 0;
        const std::int16_t score =
            searchMadeNode(e, 2, Open, -Open, c.reduction, 0, expanded, last);
        if (c.draw) {
            EXPECT_EQ(score, 0);
            EXPECT_EQ(e.search.nodeCount, 1);
        } else {
            EXPECT_GT(e.search.nodeCount, 1) << "ply " << c.ply << " reduction " << c.reduction;
        }
    }
}

// A root move into the position that the game has seen twice scores 0 at
// once; the other root moves are searched.
TEST(RootSearch, RepetitionKeyDrawsTheRootMove) {
    SearchScene scene("startpos");
    Engine& e = scene.e();
    const long knight = scene.rootMove("g1f3");
    scene.keysAfter(knight, e.search.repetitionKeyA, e.search.repetitionKeyB);
    EXPECT_EQ(scene.searchRootMove(knight, 3), 0);
    EXPECT_EQ(e.search.nodeCount, 1);
    scene.searchRootMove(scene.rootMove("e2e4"), 3);
    EXPECT_GT(e.search.nodeCount, 1);
}

// ------------------------------------------------------- the table's hints

// A table entry for the position after 1. e4 holding e7e5.
struct ReplyEntry {
    std::uint8_t singleMove = 2;
    std::uint8_t type = 2;
    std::uint8_t depth = 0;  // below the node's: it never cuts
    std::int16_t score = 0;
};

void storeReplyEntry(SearchScene& scene, long rootMove, const ReplyEntry& fields) {
    Engine& e = scene.e();
    std::int32_t hashA = 0;
    std::int32_t hashB = 0;
    scene.keysAfter(rootMove, hashA, hashB);
    const TableKey key = tableKey(e.hash, hashA, hashB, White);
    HashEntry entry{};
    const MoveRecord reply = quietMove("e7", "e5", BlackPawn);
    std::memcpy(entry.move, &reply, sizeof entry.move);
    entry.singleMove = fields.singleMove;
    entry.type = fields.type;
    entry.depth = fields.depth;
    entry.score = fields.score;
    entry.checkA = key.checkA;
    entry.checkB = key.checkB;
    saveEntryA(e.hash, static_cast<std::size_t>(key.slot), entry);
}

// The move key of e7e5: black pawn (7) on e5.
const std::int16_t ReplyKey = static_cast<std::int16_t>(moveKey(BlackPawn, 0x34));

// An exact entry inside the window ends the node with its score when it is
// deep enough and the node lies beyond the shallow depths; otherwise its move
// is only searched first or ordered first. Either way its key is remembered.
TEST(SearchNode, TableEntryCutsOnlyWhenDeepEnough) {
    struct Case {
        std::uint8_t nodeDepth;
        std::uint8_t entryDepth;
        bool cuts;
    };
    for (const Case c : {Case{4, 10, true}, Case{4, 3, false}, Case{3, 3, false}}) {
        SearchScene scene("startpos", 6);
        Engine& e = scene.e();
        const long e4 = scene.rootMove("e2e4");
        storeReplyEntry(scene, e4, {2, 3, c.entryDepth, 55});
        e.pos.ply = 1;
        e.search.rootMoveSerial = 1;
        e.search.nodeCount = 0;
        std::uint8_t expanded = 0;
        const std::int16_t score = searchMadeNode(e, c.nodeDepth, Open, -Open, 0, 0, expanded, e4);
        EXPECT_EQ(e.search.BestMoveKey[1], ReplyKey);
        if (c.cuts) {
            EXPECT_EQ(score, 55);
            EXPECT_EQ(e.search.nodeCount, 1);
        } else {
            EXPECT_GT(e.search.nodeCount, 1) << "node depth " << int{c.nodeDepth};
        }
    }
}

// The root search searches the entry's move first at any depth, and no
// stored bound ends the root move's search.
TEST(RootSearch, TableEntryNeverCutsARootMove) {
    for (const int depth : {1, 4}) {
        SearchScene scene("startpos", 6);
        Engine& e = scene.e();
        const long e4 = scene.rootMove("e2e4");
        storeReplyEntry(scene, e4, {2, 3, 20, 55});
        scene.searchRootMove(e4, depth);
        EXPECT_EQ(e.search.BestMoveKey[1], ReplyKey);
        EXPECT_GT(e.search.nodeCount, 2) << "depth " << depth;
    }
}

// With the single-move byte 1 the node ends right after the hash move: it
// never reaches its check test (expanded keeps its value) and generates no
// move. With 2 it goes on and lists its moves from the hash move's slot on.
TEST(SearchNode, SingleMoveEntryEndsTheNodeAfterTheHashMove) {
    for (const std::uint8_t single : {1, 2}) {
        SearchScene scene("startpos", 6);
        Engine& e = scene.e();
        const long e4 = scene.rootMove("e2e4");
        storeReplyEntry(scene, e4, {single});
        const long firstGenerated = PlySegment + 1;  // slot 125 takes the hash move
        e.pos.Moves[firstGenerated] = quietMove("a1", "a1", 0);
        e.pos.ply = 1;
        e.search.rootMoveSerial = 1;
        std::uint8_t expanded = 7;
        searchMadeNode(e, 4, Open, -Open, 0, 0, expanded, e4);
        if (single == 1) {
            const MoveRecord& hashMove = e.pos.Moves[PlySegment];
            EXPECT_EQ(hashMove.from, sq("e7"));
            EXPECT_EQ(hashMove.to, sq("e5"));
            EXPECT_EQ(expanded, 7);
            EXPECT_EQ(e.pos.Moves[firstGenerated].from, sq("a1"));
        } else {
            EXPECT_EQ(expanded, 1);
            EXPECT_NE(e.pos.Moves[firstGenerated].from, sq("a1"));
        }
    }
}

// ------------------------------------------------------ a stopped search

struct TableSnapshot {
    HashTable a, b;
    QsTableVector qs;
    OffsetArray<std::int16_t, -7, 40> bestMoveKey;
};

TableSnapshot snapshot(const Engine& e) {
    return {e.hash.HashTableA, e.hash.HashTableB, e.hash.QsTable, e.search.BestMoveKey};
}

bool sameBytes(const void* a, const void* b, std::size_t n) {
    return std::memcmp(a, b, n) == 0;
}

void expectTablesUnchanged(const TableSnapshot& before, const Engine& e) {
    const HashTables& t = e.hash;
    EXPECT_TRUE(
        sameBytes(before.a.data(), t.HashTableA.data(), before.a.size() * sizeof(HashEntry)));
    EXPECT_TRUE(
        sameBytes(before.b.data(), t.HashTableB.data(), before.b.size() * sizeof(HashEntry)));
    EXPECT_TRUE(sameBytes(before.qs.data(), t.QsTable.data(), before.qs.size() * sizeof(QsEntry)));
    EXPECT_TRUE(before.bestMoveKey == e.search.BestMoveKey);
}

// Root preparation stores its one-ply results; without them the stopped
// node below finds no hash move and reaches its own move loop.
void forgetStoredResults(Engine& e) {
    std::fill(e.hash.HashTableA.begin(), e.hash.HashTableA.end(), HashEntry{});
    std::fill(e.hash.HashTableB.begin(), e.hash.HashTableB.end(), HashEntry{});
    markTableAEmpty(e.hash);
}

// Input waits when the first child of the node polls: that child returns
// alpha, the node sees a cutoff after the search was stopped, and nothing is
// stored or remembered anywhere.
TEST(SearchNode, CutoffAfterInputStoresNothing) {
    SearchScene scene("fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 6);
    Engine& e = scene.e();
    Pipe input;
    input.send("stop\n");
    platform::LineChannel channel(input.readEnd(), input.writeEnd());
    ChannelLink link(channel);
    e.search.interface = &link;
    const long move = scene.rootMove("f1b5");
    forgetStoredResults(e);
    const TableSnapshot before = snapshot(e);
    e.pos.ply = 1;
    e.search.pollCounter = 99999;  // the node itself counts 100000, its first child polls
    // Only the count decides when to peek here, however slow the machine.
    e.search.nextPeekSeconds = platform::secondsNow() + 3600;
    std::uint8_t expanded = 0;
    searchMadeNode(e, 4, Open, -Open, 0, 0, expanded, move);
    e.search.interface = nullptr;
    EXPECT_EQ(expanded, 1);
    EXPECT_EQ(e.search.searchActive, 0);
    EXPECT_EQ(e.search.deadline, 0);
    expectTablesUnchanged(before, e);
}

// Out of time before the root move's replies: the root search cuts on the
// first reply's returned alpha and stores nothing.
TEST(RootSearch, StoppedSearchStoresNothing) {
    SearchScene scene("startpos");
    Engine& e = scene.e();
    forgetStoredResults(e);
    const TableSnapshot before = snapshot(e);
    e.search.deadline = 0;
    scene.searchRootMove(scene.rootMove("e2e4"), 4);
    expectTablesUnchanged(before, e);
}

// Root preparation's one-ply searches store under the key of the position
// after each root move, where the first iteration's root searches find them.
TEST(RootSearch, PreparationStoresUnderEachRootMovesKey) {
    SearchScene scene("startpos moves e2e4 e7e5");
    Engine& e = scene.e();
    for (long i = 0; i < scene.rootMoveCount(); ++i) {
        std::int32_t hashA = 0;
        std::int32_t hashB = 0;
        scene.keysAfter(i, hashA, hashB);
        const TableKey key = tableKey(e.hash, hashA, hashB, e.pos.sideToMove);
        const auto slot = static_cast<std::size_t>(key.slot);
        EXPECT_TRUE(entryMatches(e.hash.HashTableA[slot], key) ||
                    entryMatches(e.hash.HashTableB[slot], key))
            << i;
    }
}

// ------------------------------------------------------- clean game state

// Searches every root move of many positions, tactical ones with checks,
// promotions, castling and en passant among them, and checks the game
// position after each: the search reaches lines where the filters' blind
// spots let a king be taken, and none of it may remain.
TEST(RootSearch, LeavesTheGamePositionAsItFoundIt) {
    const char* positions[] = {
        "startpos moves e2e4 d7d5 e4d5 g8f6 f1b5 c7c6",
        "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "fen rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "fen 2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1",
        "fen 8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1",
        "fen 8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1",
        "fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8",
        "fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
        "fen 4k3/8/8/3q4/8/8/3Q4/4K3 w - - 0 1",
        "fen 7k/P7/8/8/8/8/6p1/K7 w - - 0 1",
        // The check test does not report the rook's check along the first
        // rank after O-O-O, so Black's pawn moves leave its king to be taken.
        "fen 8/7p/8/8/8/8/8/R3K2k w Q - 0 1",
    };
    for (const char* position : positions) {
        SearchScene scene(position, 4);
        const GameSnapshot before(scene.e().pos);
        for (long i = 0; i < scene.rootMoveCount(); ++i) {
            scene.searchRootMove(i, 4);
            ASSERT_EQ(GameSnapshot(scene.e().pos).differenceFrom(before), "")
                << position << ", root move " << i;
        }
    }
}

}  // namespace
}  // namespace tarnwick::test
