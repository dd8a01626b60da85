// The principal-variation walk through table A, and the coordinate text it
// writes. Entries are planted under keys computed from scratch for the
// positions of a line, so the walk's own key updates are what is tested.

#include "search/principal_variation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "search/hash_tables.h"
#include "state/move_text.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/search/search_fixture.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

class PrincipalVariation : public ::testing::Test, public test::SearchFixture {
  protected:
    // The walk starts from the position after `rootMove`.
    void root(std::string_view rootMove) {
        const PositionKeys k = keysAfterLine({rootMove});
        pos().PlyState[1].hashA = k.hashA;
        pos().PlyState[1].hashB = k.hashB;
        rootMove_ = line({rootMove}).front();
    }

    // Table A's entry for the position with these keys, reached by `mover`.
    void plant(const PositionKeys& k, int mover, const MoveRecord& move, std::uint8_t depth) {
        const TableKey key = tableKey(hash(), k.hashA, k.hashB, mover);
        HashEntry e{};
        std::memcpy(e.move, &move, sizeof e.move);
        e.depth = depth;
        e.type = 3;
        e.age = 1;
        e.checkA = key.checkA;
        e.checkB = key.checkB;
        saveEntryA(hash(), static_cast<std::size_t>(key.slot), e);
    }

    // Plants line[i + 1] as the stored move after line[0..i], for every i.
    void plantLine(std::initializer_list<std::string_view> moves, std::uint8_t depth) {
        const std::vector<MoveRecord> records = line(moves);
        int mover = pos().sideToMove;
        BoardArray board = pos().Board;
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            board = test::boardAfter(board, records[i]);
            plant(keysOf(board), mover, records[i + 1], depth);
            mover = -mover;
        }
    }

    std::string walk() { return principalVariationText(engine(), rootMove_); }

    MoveRecord rootMove_{};
};

TEST_F(PrincipalVariation, EmptyWhenTheFirstLookupMisses) {
    root("e2e4");
    EXPECT_EQ(walk(), "");
    // An entry of the right slot but another position does not count.
    plantLine({"e2e4", "d7d5"}, 5);
    pos().PlyState[1].hashB ^= 1;
    EXPECT_EQ(walk(), "");
}

TEST_F(PrincipalVariation, FollowsStoredMovesNoFurtherThanTheirDepth) {
    // Step k is taken only while k < the entry's depth.
    struct Row {
        std::uint8_t depth;
        const char* text;
    };
    for (Row r : {Row{1, ""}, Row{2, "d7d5"}, Row{3, "d7d5 e4d5"}, Row{4, "d7d5 e4d5 d8d5"},
                  Row{5, "d7d5 e4d5 d8d5 b1c3"}, Row{30, "d7d5 e4d5 d8d5 b1c3"}}) {
        position(test::StartPlacement, White, "KQkq");
        root("e2e4");
        plantLine({"e2e4", "d7d5", "e4d5", "d8d5", "b1c3"}, r.depth);
        EXPECT_EQ(walk(), r.text) << "depth " << int(r.depth);
    }
}

TEST_F(PrincipalVariation, PromotionsInCoordinateText) {
    for (const char* promotion : {"a7a8q", "a7a8n"}) {
        position("4k3/P7/8/8/8/8/8/4K3", Black);
        root("e8d7");
        plantLine({"e8d7", promotion, "d7c7"}, 9);
        EXPECT_EQ(walk(), std::string(promotion) + " d7c7");
    }
}

TEST_F(PrincipalVariation, CastlingTextAndKeysCarryTheWalkOn) {
    struct Row {
        int side;
        const char* rootMove;
        const char* castling;
        const char* reply;
        const char* beyondDepth;
    };
    for (Row r :
         {Row{Black, "e8d8", "e1g1", "d8c7", "g1h1"}, Row{Black, "e8f8", "e1c1", "f8g7", "c1b1"},
          Row{White, "e1d1", "e8c8", "d1e2", "c8b8"}, Row{White, "e1f1", "e8g8", "f1g2", "g8h8"}}) {
        position("r3k2r/8/8/8/8/8/8/R3K2R", r.side, "KQkq");
        root(r.rootMove);
        plantLine({r.rootMove, r.castling, r.reply, r.beyondDepth}, 3);
        EXPECT_EQ(walk(), std::string(r.castling) + " " + r.reply);
    }
}

// The walk updates its keys as for an ordinary capture, so the position after
// e5xd6 e.p. is not found under its true keys: the walk stops after it. The
// keys hold no en passant chance, so the same board reached by a king move
// finds the capture too; there it is not legal, and the walk stops before it.
TEST_F(PrincipalVariation, EnPassantOnlyRightAfterTheDoubleStepAndLastInTheWalk) {
    struct Row {
        const char* placement;
        const char* rootMove;
        const char* walked;
    };
    for (Row r : {Row{"4k3/3p4/8/4P3/8/8/8/4K3", "d7d5", "e5d6"},
                  Row{"5k2/8/8/3pP3/8/8/8/4K3", "f8e8", ""}}) {
        position(r.placement, Black);
        root(r.rootMove);
        const BoardArray afterRoot = boardAfterLine({r.rootMove});
        const MoveRecord enPassant{static_cast<std::uint8_t>(test::sq("e5")),
                                   static_cast<std::uint8_t>(test::sq("d6")),
                                   WhitePawn,
                                   KindEnPassant,
                                   WhitePawn,
                                   BlackPawn,
                                   0,
                                   0,
                                   0};
        plant(keysOf(afterRoot), Black, enPassant, 9);
        const BoardArray afterCapture = test::boardAfter(afterRoot, enPassant);
        plant(keysOf(afterCapture), White, test::oracleMove(afterCapture, Black, "e8e7"), 9);
        EXPECT_EQ(walk(), r.walked) << r.rootMove;
    }
}

TEST(UciMoveText, FormatterTextBecomesCoordinateText) {
    struct Row {
        const char* formatted;
        const char* uci;
    };
    for (Row r : {Row{"e2e4 ", "e2e4"}, Row{"e7e8=Q ", "e7e8q"}, Row{"a2a1=N ", "a2a1n"},
                  Row{"e1g1 ", "e1g1"}, Row{"h7h8=R", "h7h8r"}}) {
        MoveText t{};
        std::memcpy(t.text, r.formatted, std::strlen(r.formatted));
        EXPECT_EQ(uciText(t), r.uci) << r.formatted;
    }
}

}  // namespace
}  // namespace tarnwick
