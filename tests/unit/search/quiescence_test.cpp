// The quiescence search on small hand-made positions. Expected values are
// the static scores along the line the position forces (see
// search_fixture.h); every call also checks that the game position is left
// as it was found.

#include "search/quiescence.h"

#include <gtest/gtest.h>

#include <random>

#include "search/hash_tables.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/search/search_fixture.h"
#include "unit/state/random_game.h"

namespace tarnwick {
namespace {

using test::QsCall;

class Quiescence : public ::testing::Test, public test::SearchFixture {
  protected:
    // The quiescence root for a move given as text, with the state check.
    std::int16_t run(std::string_view move, QsCall call = {}) {
        const GameSnapshot before = gameState();
        const std::int16_t result = quiescenceRootFor(line({move})[0], call);
        EXPECT_EQ(gameState().differenceFrom(before), "") << move;
        return result;
    }

    QsEntry& qsEntryAfter(std::string_view move) {
        const PositionKeys k = keysAfterLine({move});
        std::int32_t slot = k.hashA % HashSlotsAtStart;
        if (slot < 0) slot += HashSlotsAtStart;
        return hash().QsTable[static_cast<std::size_t>(slot)];
    }
};

TEST_F(Quiescence, QuietPositionReturnsItsStaticScore) {
    position("4k3/8/8/8/8/8/4P3/4K3", White);
    const int s = scoreAfterLine({"e2e3"});
    // Stand pat lowers alpha from 32767 to the static score: the node without
    // captures is stored as such (content mark 0).
    EXPECT_EQ(run("e2e3"), s);
    EXPECT_EQ(lastExpanded, 1) << "the node got past its check test";
    const QsEntry stored = qsEntryAfter("e2e3");
    EXPECT_EQ(stored.contentMark, 0);
    EXPECT_EQ(stored.type, 3);
    EXPECT_EQ(stored.score, s);
    EXPECT_EQ(stored.depthMark, 0);
    EXPECT_EQ(stored.rootPly, 1);
    EXPECT_EQ(stored.age, 3) << "qsAge 2 plus one for the new quiescence root";

    // alpha already below the static score: nothing improves, nothing is
    // stored, and the static score is still the answer.
    position("4k3/8/8/8/8/8/4P3/4K3", White);
    qsEntryAfter("e2e3") = QsEntry{};
    EXPECT_EQ(run("e2e3", {.alpha = static_cast<std::int16_t>(s - 100),
                           .beta = static_cast<std::int16_t>(s - 300)}),
              s);
    EXPECT_EQ(qsEntryAfter("e2e3").age, 0) << "no entry";
}

TEST_F(Quiescence, HangingRookIsTaken) {
    // After Kf1 the rook on d2 has lost its guard; the queen takes it.
    position("4k3/8/8/3q4/8/8/3R4/4K3", White);
    const int expected = scoreAfterLine({"e1f1", "d5d2"});
    EXPECT_LT(expected, scoreAfterLine({"e1f1"}) - 500) << "a rook's worth lost";
    EXPECT_EQ(run("e1f1"), expected);
    // The improving capture is remembered: 25 - 1 and 40 - ply 1.
    const int key = moveKey(BlackQueen, test::sq("d2"));
    EXPECT_EQ(search().History[key], 24);
    EXPECT_EQ(search().QsKiller[key], 39);
}

TEST_F(Quiescence, AdvancedPawnMoveNeedsAQueensLeadToStandPat) {
    // e5-e6 starts on the fifth rank; black can then take the bishop on f3.
    // Window relative to the static score s after the move: beta s + 500.
    struct Row {
        const char* move;
        int alphaAboveStatic;
        bool standsPat;
    };
    for (Row r : {Row{"e5e6", 1391, true}, Row{"e5e6", 1390, false}, Row{"a1a2", 1, true}}) {
        position("4k3/8/8/4P3/8/5B2/3n4/K7", White);
        const int s = scoreAfterLine({r.move});
        const QsCall call{.alpha = static_cast<std::int16_t>(s + r.alphaAboveStatic),
                          .beta = static_cast<std::int16_t>(s + 500)};
        // Not standing pat, the capture's value s - (bishop and squares) is
        // at or below beta: a cut-off with that value.
        const int expected = r.standsPat ? s : scoreAfterLine({r.move, "d2f3"});
        EXPECT_EQ(run(r.move, call), expected) << r.move << " alpha s+" << r.alphaAboveStatic;
    }
}

TEST_F(Quiescence, RootReturnsEarlyWhenTheStaticScoreClearsBetaByItsMargin) {
    // After the knight move the rook on d2 hangs to the queen. With alpha at
    // the static score s the stand pat does not improve, and from ply 4 on in
    // a scout the root returns s when s - margin > beta: margin 450 after a
    // capture of a dearer piece (knight takes rook), else 600.
    struct Row {
        const char* placement;
        const char* move;
        std::uint8_t searchKind;
        int betaBelowStatic;
        bool early;
    };
    for (Row r : {Row{"4k3/8/8/3q4/8/8/3R4/K5N1", "g1h3", 1, 601, true},
                  Row{"4k3/8/8/3q4/8/8/3R4/K5N1", "g1h3", 1, 600, false},
                  Row{"4k3/8/8/3q4/8/8/3R4/K5N1", "g1h3", 0, 601, false},
                  Row{"4k3/8/8/3q4/8/7r/3R4/K5N1", "g1h3", 1, 451, true},
                  Row{"4k3/8/8/3q4/8/7r/3R4/K5N1", "g1h3", 1, 450, false}}) {
        position(r.placement, White);
        const int s = scoreAfterLine({r.move});
        const QsCall call{.alpha = static_cast<std::int16_t>(s),
                          .beta = static_cast<std::int16_t>(s - r.betaBelowStatic),
                          .searchKind = r.searchKind,
                          .ply = 4};
        const int expected = r.early ? s : scoreAfterLine({r.move, "d5d2"});
        EXPECT_EQ(run(r.move, call), expected)
            << r.placement << " kind " << int(r.searchKind) << " beta s-" << r.betaBelowStatic;
    }
}

TEST_F(Quiescence, LittleMaterialIsADrawDeepInTheSearch) {
    struct Row {
        const char* placement;
        int ply;
        std::uint8_t drawCheckPly;
        bool draw;
    };
    // Weights: knight 1, bishop 2; a draw needs both sides below 3.
    for (Row r :
         {Row{"4k3/8/8/8/8/8/8/4KN2", 19, 255, true}, Row{"4k3/8/8/8/8/8/8/4KN2", 18, 255, false},
          Row{"4k3/8/8/8/8/8/8/4KN2", 7, 6, true}, Row{"4k3/8/8/8/8/8/8/4KN2", 6, 6, false},
          Row{"4k3/8/8/8/8/8/8/3NKN2", 19, 255, true}, Row{"4k3/8/8/8/8/8/8/4KNB1", 19, 255, false},
          Row{"7k/8/8/8/8/8/8/4K3", 19, 255, true}}) {
        position(r.placement, White);
        search().drawCheckPly = r.drawCheckPly;
        const int s = scoreAfterLine({"e1e2"});
        ASSERT_NE(s, 0) << r.placement;
        EXPECT_EQ(run("e1e2", {.ply = r.ply}), r.draw ? 0 : s) << r.placement << " ply " << r.ply;
        EXPECT_EQ(lastExpanded, r.draw ? UntouchedExpanded : 1)
            << "a draw returns before the check test";
    }
}

TEST_F(Quiescence, MateAndEscapeFromCheck) {
    // Ra8 mates: no evasion is legal, the mated side scores 32766 - ply.
    position("6k1/5ppp/8/8/8/8/8/R5K1", White);
    EXPECT_EQ(run("a1a8"), 32766 - 1);
    EXPECT_EQ(run("a1a8", {.ply = 3}), 32766 - 3);
    // Smothered: not one evasion is listed. A record left in the list's first
    // slot by earlier work must not be searched as if it were one.
    position("6rk/6pp/8/4N3/8/8/8/6K1", White);
    pos().Moves[PlySegment] = MoveRecord{static_cast<std::uint8_t>(test::sq("g8")),
                                         static_cast<std::uint8_t>(test::sq("f7")),
                                         BlackRook,
                                         KindOrdinary,
                                         BlackRook,
                                         WhiteKnight,
                                         0,
                                         0,
                                         0};
    EXPECT_EQ(run("e5f7"), 32766 - 1);
    // With h7 free the king walks out; nothing is left to capture.
    position("6k1/5pp1/8/8/8/8/8/R5K1", White);
    EXPECT_EQ(run("a1a8"), scoreAfterLine({"a1a8", "g8h7"}));
}

TEST_F(Quiescence, ReturnToThePositionFourPliesBackIsADraw) {
    // The quiescence root compares the keys after its move with those of the
    // record four plies up the path, PlyState[ply - 4], and calls a match a
    // draw unless the move captured. The fixture fills only the record of
    // ply - 1 (with the game position), so each row plants the keys of a
    // position in one record above it and clears the others.
    struct Row {
        const char* placement;  // white to move, king on e1
        const char* planted;    // the move whose resulting keys are planted
        int ply;                // of the quiescence root, which plays e1d2
        int plantedAt;
        bool draw;
    };
    constexpr const char* Quiet = "4k3/8/8/8/8/8/8/R3K3";
    constexpr const char* Capture = "4k3/8/8/8/8/8/3n4/R3K3";  // Kxd2 takes a knight
    for (Row r : {Row{Quiet, "e1d2", 5, 1, true}, Row{Quiet, "e1d2", 6, 2, true},
                  Row{Quiet, "e1d2", 6, 1, false},  // five plies back: no rule
                  Row{Quiet, "e1e2", 5, 1, false},  // another position
                  Row{Capture, "e1d2", 5, 1, false}}) {
        position(r.placement, White);
        // Rook and king against a bare king, and no capture for black: the
        // static score, far from 0, unless the rule draws.
        const int s = scoreAfterLine({"e1d2"});
        ASSERT_GT(s, 400) << r.placement;
        const PositionKeys planted = keysAfterLine({r.planted});
        for (int ply = 1; ply < r.ply - 1; ++ply) {
            PlyRecord& record = pos().PlyState[ply];
            record = pos().PlyState[0];
            record.hashA = ply == r.plantedAt ? planted.hashA : 0;
            record.hashB = ply == r.plantedAt ? planted.hashB : 0;
        }
        EXPECT_EQ(run("e1d2", {.ply = r.ply}), r.draw ? 0 : s)
            << r.placement << " keys after " << r.planted << " at ply " << r.plantedAt
            << ", root at ply " << r.ply;
        EXPECT_EQ(lastExpanded, r.draw ? UntouchedExpanded : 1)
            << "a draw returns before the check test";
    }
}

class QuiescenceTables : public Quiescence {
  protected:
    static constexpr const char* Placement = "4k3/8/8/8/8/8/4P3/4K3";
    static constexpr const char* Move = "e2e3";

    void SetUp() override {
        position(Placement, White);
        s = scoreAfterLine({Move});
        keys = keysAfterLine({Move});
        key = tableKey(hash(), keys.hashA, keys.hashB, White);
    }

    // A quiescence-table entry of the position after Move, holding a move
    // whose killer slot the test can watch.
    QsEntry& plant(std::uint8_t type, int score, std::uint8_t content, std::uint8_t depthMark,
                   std::uint8_t rootPly) {
        QsEntry& e = qsEntryAfter(Move);
        e = QsEntry{};
        e.move[1] = static_cast<std::uint8_t>(test::sq("d4"));
        e.move[4] = BlackKnight;
        e.type = type;
        e.score = static_cast<std::int16_t>(score);
        e.contentMark = content;
        e.depthMark = depthMark;
        e.rootPly = rootPly;
        e.checkA = key.checkA;
        e.checkB = key.checkB;
        return e;
    }

    int killer() { return search().QsKiller[moveKey(BlackKnight, test::sq("d4"))]; }

    // Alpha below the static score, so that the node reaches the table.
    QsCall window() const {
        return {.alpha = static_cast<std::int16_t>(s - 100),
                .beta = static_cast<std::int16_t>(s - 300)};
    }

    int s = 0;
    PositionKeys keys;
    TableKey key{};
};

TEST_F(QuiescenceTables, QuiescenceTableEntriesDecideByTypeDepthAndRoot) {
    struct Row {
        std::uint8_t type;
        int scoreFromStatic;  // score = s + this, unless mate is set
        int mate;             // a stored mate score instead
        std::uint8_t content;
        std::uint8_t depthMark;
        std::uint8_t rootPly;
        const char* result;  // "entry", "zero", "mate-ply" or "static"
        bool killer;
        const char* why;
    };
    // Window: alpha s - 100, beta s - 300; the quiescence root is at ply 1.
    const Row rows[] = {
        {3, -200, 0, 3, 0, 1, "entry", false, "exact inside the window"},
        {3, -50, 0, 3, 0, 1, "static", true, "exact outside the window"},
        {3, 0, 32700, 3, 0, 1, "mate-ply", false, "mate score moved by the ply"},
        {3, 0, -32700, 3, 0, 1, "mate-ply", false, "mated score moved by the ply"},
        {1, -300, 0, 3, 0, 1, "entry", false, "refutation at beta"},
        {1, -250, 0, 3, 0, 1, "static", true, "refutation above beta"},
        {3, -200, 0, 0, 1, 1, "zero", false, "deeper node without moves"},
        {3, -200, 0, 0, 0, 0, "zero", false, "earlier root, no moves"},
        {3, -200, 0, 3, 1, 1, "static", true, "deeper node with moves"},
        {3, -200, 0, 3, 0, 0, "static", true, "earlier root with moves"},
    };
    for (const Row& r : rows) {
        SetUp();
        const int stored = r.mate != 0 ? r.mate : s + r.scoreFromStatic;
        plant(r.type, stored, r.content, r.depthMark, r.rootPly);
        const std::string result = r.result;
        const int expected = result == "entry"    ? stored
                             : result == "zero"   ? 0
                             : result == "static" ? s
                                                  : stored - (stored > 0 ? 1 : -1);
        EXPECT_EQ(run(Move, window()), expected) << r.why;
        EXPECT_EQ(killer(), r.killer ? 40 - 1 : 0) << r.why;
    }
}

TEST_F(QuiescenceTables, EntryOfAnotherPositionIsIgnored) {
    QsEntry& e = plant(3, s - 200, 0, 1, 1);
    e.checkA += 1;
    EXPECT_EQ(run(Move, window()), s);
    EXPECT_EQ(killer(), 0);
}

TEST_F(QuiescenceTables, MainTableEntriesOfDepthTwoCut) {
    struct Row {
        std::uint8_t depth;
        std::uint8_t type;
        int scoreFromStatic;
        bool cuts;
    };
    for (Row r : {Row{2, 3, -200, true}, Row{9, 3, -200, true}, Row{1, 3, -200, false},
                  Row{2, 1, -300, true}, Row{2, 3, -50, false}}) {
        SetUp();
        HashEntry e{};
        e.move[1] = static_cast<std::uint8_t>(test::sq("d4"));
        e.move[4] = BlackKnight;
        e.depth = r.depth;
        e.type = r.type;
        e.score = static_cast<std::int16_t>(s + r.scoreFromStatic);
        e.checkA = key.checkA;
        e.checkB = key.checkB;
        saveEntryA(hash(), static_cast<std::size_t>(key.slot), e);
        EXPECT_EQ(run(Move, window()), r.cuts ? s + r.scoreFromStatic : s)
            << "depth " << int(r.depth) << " type " << int(r.type);
        EXPECT_EQ(lastExpanded, r.cuts ? UntouchedExpanded : 1);
        EXPECT_EQ(search().BestMoveKey[1], moveKey(BlackKnight, test::sq("d4")))
            << "a matching entry gives the ply its hash move";
    }
}

// Lines through a captured king: the root move itself takes a king (kept
// rights make the root use the full make), or leaves its own king for the
// quiescence to take.
TEST_F(Quiescence, KingCaptureLinesRestoreTheGamePosition) {
    struct Row {
        const char* placement;
        const char* rights;
        const char* from;
        const char* to;
        Piece placed;
    };
    for (Row r : {Row{"k7/1P6/8/8/8/8/8/4K2R", "K", "b7", "a8", WhiteQueen},
                  Row{"4k3/8/8/8/8/8/8/4RK1R", "K", "e1", "e8", WhiteRook},
                  Row{"4k3/8/8/8/8/8/3q4/5K2", "-", "f1", "e1", WhiteKing}}) {
        position(r.placement, White, r.rights);
        const BoardArray& board = pos().Board;
        const int from = test::sq(r.from);
        const int to = test::sq(r.to);
        const MoveRecord m{static_cast<std::uint8_t>(from),
                           static_cast<std::uint8_t>(to),
                           static_cast<std::uint8_t>(r.placed),
                           KindOrdinary,
                           static_cast<std::uint8_t>(board[from]),
                           static_cast<std::uint8_t>(board[to]),
                           0,
                           0,
                           0};
        for (QsCall call :
             {QsCall{}, QsCall{.alpha = 50, .beta = -50, .searchKind = 1, .ply = 6}}) {
            const GameSnapshot before = gameState();
            quiescenceRootFor(m, call);
            EXPECT_EQ(gameState().differenceFrom(before), "") << r.placement;
        }
    }
}

// Every pseudo-legal move of many positions, legal or not: a move that
// leaves its king attacked lets the quiescence capture that king. Whatever
// happens below, the game position comes back unchanged (and, under the
// sanitizers, every table index stays in range).
TEST(QuiescenceSweep, EveryMoveLeavesTheGamePositionAsItFoundIt) {
    test::SearchFixture f;
    const QsCall calls[] = {
        {},
        {.alpha = 60, .beta = -60, .searchKind = 1, .ply = 5},
        {.alpha = -200, .beta = -400, .searchKind = 2, .ply = 4},
    };
    unsigned seed = 7;
    long searched = 0;
    for (const auto& start : test::variedStarts()) {
        for (int game = 0; game < 4; ++game) {
            test::RandomGame random(f.engine(), start, seed++);
            std::uniform_int_distribution<int> length(0, 24);
            const int played = length(random.rng());
            for (int n = 0; n < played; ++n) {
                if (!random.step()) break;
            }
            f.prepareSearch();
            PositionState& p = f.pos();
            const test::MoveContext context{
                .doublePushTo = test::doublePushOf(p.Board, p.Moves[LastGameMove]),
                .castling = test::castlingRightsOf(p.CastleRight)};
            for (const MoveRecord& m : test::pseudoLegalMoves(p.Board, p.sideToMove, context)) {
                for (const QsCall& call : calls) {
                    const GameSnapshot before = f.gameState();
                    f.quiescenceRootFor(m, call);
                    ASSERT_EQ(f.gameState().differenceFrom(before), "")
                        << start.placement << " after " << played << " moves, move " << int(m.from)
                        << "-" << int(m.to);
                    ++searched;
                }
            }
        }
    }
    EXPECT_GT(searched, 1000);
}

}  // namespace
}  // namespace tarnwick
