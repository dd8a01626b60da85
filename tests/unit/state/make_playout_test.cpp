// Differential tests of move making: over random games from varied
// positions, every incremental value a make keeps must equal the value
// recomputed from the board, and every unmake must restore what it owns.
// The score change of a move is pinned by the cases worked out by hand in
// make_move_test.cpp, one for every rule of the change.

#include <gtest/gtest.h>

#include "state/castling_moves.h"
#include "state/make_move.h"
#include "state/state_check.h"
#include "support/chess_oracle.h"
#include "unit/state/random_game.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

using test::boardAfter;
using test::RandomGame;
using test::variedStarts;

constexpr int GamesPerStart = 4;
constexpr int MovesPerGame = 120;

// A right that is still set belongs to a rook on its home square.
std::string staleRights(const PositionState& p) {
    std::string out;
    for (const CastlingMove& cm : CastlingMoves) {
        int rook = cm.side == White ? WhiteRook : BlackRook;
        if (p.CastleRight[cm.right] == 1 && p.Board[cm.rookFrom] != rook) {
            out += "right " + std::to_string(cm.right) + " kept without its rook; ";
        }
    }
    return out;
}

TEST(MakePlayout, GameMovesKeepTheStateEqualToTheBoard) {
    auto engine = test::makeTestEngine();
    PositionState& p = engine->pos;
    long played = 0;
    unsigned seed = 1;
    for (const auto& start : variedStarts()) {
        for (int game = 0; game < GamesPerStart; ++game) {
            RandomGame random(*engine, start, seed++);
            for (int n = 0; n < MovesPerGame; ++n) {
                BoardArray before = p.Board;
                if (!random.step()) break;
                ++played;
                const MoveRecord& m = p.Moves[LastGameMove];
                ASSERT_EQ(p.Board, boardAfter(before, m)) << start.placement << " move " << n;
                // The score change itself is pinned by the cases worked out by
                // hand in make_move_test.cpp.
                ASSERT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "")
                    << start.placement << " game " << game << " move " << n;
                ASSERT_EQ(staleRights(p), "");
                // The rights the rules leave, followed apart from the engine:
                // a right cleared by mistake, or kept, shows here.
                ASSERT_EQ(test::engineCastlingRights(p, p.PlyState[0]), random.rights())
                    << start.placement << " game " << game << " move " << n;
            }
        }
    }
    EXPECT_GT(played, 2000);
}

// Walks every legal move of a position one or two plies deep with the
// search makes, as the searcher would: copy the parent record, make, check,
// go deeper, unmake.
class SearchWalk {
  public:
    explicit SearchWalk(Engine& engine, std::mt19937& rng)
        : e_(engine), p_(engine.pos), rng_(rng) {}

    // `oracleRights`: the castlings that the rules still allow in the position
    // before this ply, followed by the oracle along the line.
    void walk(int ply, int depth, test::CastlingRights oracleRights) {
        const int side = p_.sideToMove;
        const MoveRecord& last = p_.Moves[ply == 1 ? LastGameMove : (ply - 1) * PlySegment];
        std::vector<MoveRecord> moves = test::oracleLegalMoves(p_, oracleRights, last);
        const long slot = static_cast<long>(ply) * PlySegment;
        for (const MoveRecord& m : moves) {
            p_.Moves[slot] = m;
            BoardArray board = p_.Board;
            auto counts = p_.PieceCount;
            auto rights = p_.CastleRight;
            p_.ply = static_cast<std::int16_t>(ply);
            const bool parentFull = fullMakesOnly_;
            const MadeMove report = makeWithSomeVariant(slot);
            fullMakesOnly_ = parentFull && variant_ == Full;
            // The oracle lists a castling only where the rules allow it, so
            // the full make takes every one and the others refuse them all.
            const bool refusal = isCastlingKind(m.kind) && variant_ != Full;
            ASSERT_EQ(report.refused, refusal)
                << "move " << int(m.from) << "-" << int(m.to) << " kind " << int(m.kind);
            if (refusal) {
                ASSERT_EQ(p_.Board, boardAfter(board, m))
                    << "a refused castling stays on the board";
            } else {
                checkAfterMake(report, board, m, side);
                if (::testing::Test::HasFatalFailure()) return;
                // The score change itself is pinned by the cases worked out
                // by hand in make_move_test.cpp.
                if (depth > 1 && pickDeeper(moves.size())) {
                    p_.sideToMove = static_cast<std::int16_t>(-side);
                    walk(ply + 1, depth - 1, test::rightsAfter(oracleRights, m));
                    p_.sideToMove = static_cast<std::int16_t>(side);
                    p_.ply = static_cast<std::int16_t>(ply);
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
            // A search writes the move's score into its record while the
            // move is made (a root move's result, say): the unmake must not
            // take that for a right to restore.
            p_.Moves[slot].score = static_cast<std::int16_t>(RightWhiteShort);
            p_.Moves[slot].rookRight = static_cast<std::uint8_t>(RightBlackLong);
            unmakeMove(e_, slot, report);
            fullMakesOnly_ = parentFull;
            ASSERT_EQ(p_.Board, board);
            ASSERT_EQ(p_.PieceCount, counts);
            ASSERT_EQ(p_.CastleRight, rights);
            ++made;
        }
    }

    long made = 0;

  private:
    // The search uses the full make while a side can still castle, the one
    // without castling afterwards, and the capture make deep in quiescence.
    MadeMove makeWithSomeVariant(long slot) {
        const MoveRecord& m = p_.Moves[slot];
        const PlyRecord& parent = p_.PlyState[p_.ply - 1];
        PlyRecord& record = p_.PlyState[p_.ply];
        bool noCastling = castlingGone(parent, White) && castlingGone(parent, Black);
        bool capture = m.captured != Empty && !isCastlingKind(m.kind);
        bool promotion = m.placed != m.moving && !isCastlingKind(m.kind);
        variant_ = Full;
        if ((capture || promotion) && rng_() % 3 == 0)
            variant_ = Capture;
        else if (noCastling)
            variant_ = NoCastling;
        record = parent;
        if (variant_ == Capture) return makeCapture(e_, slot);
        if (variant_ == NoCastling) return makeMoveNoCastling(e_, slot);
        return makeMove(e_, slot);
    }

    bool castlingGone(const PlyRecord& r, int side) const {
        int shortRight = side == White ? RightWhiteShort : RightBlackShort;
        int longRight = side == White ? RightWhiteLong : RightBlackLong;
        return r.moved(side) != 0 ||
               (p_.CastleRight[shortRight] == 0 && p_.CastleRight[longRight] == 0);
    }

    void checkAfterMake(const MadeMove& report, const BoardArray& before, const MoveRecord& m,
                        int side) {
        const PlyRecord& r = p_.PlyState[p_.ply];
        ASSERT_EQ(p_.Board, boardAfter(before, m));
        ASSERT_EQ(incrementalStateDifferences(e_, r, false), "")
            << "move " << int(m.from) << "-" << int(m.to);
        ASSERT_EQ(report.kingMover, test::findKing(p_.Board, side));
        ASSERT_EQ(report.kingToMove, test::findKing(p_.Board, -side));
        ASSERT_EQ(report.piecesToMove, r.count(-side));
        ASSERT_EQ(report.hashA, r.hashA);
        ASSERT_EQ(report.hashB, r.hashB);
        ASSERT_EQ(report.staticScore, static_cast<std::int16_t>(side * r.score));
        // Only the full make keeps rights, so only a line of full makes must
        // have none left over.
        if (fullMakesOnly_) {
            ASSERT_EQ(staleRights(p_), "");
        }
    }

    bool pickDeeper(std::size_t siblings) { return rng_() % siblings < 3; }

    enum Variant { Full, NoCastling, Capture };
    Engine& e_;
    PositionState& p_;
    std::mt19937& rng_;
    Variant variant_ = Full;
    bool fullMakesOnly_ = true;
};

TEST(MakePlayout, SearchMakesAgreeWithTheBoardAndUnmakesRestoreIt) {
    auto engine = test::makeTestEngine();
    PositionState& p = engine->pos;
    long made = 0;
    unsigned seed = 100;
    for (const auto& start : variedStarts()) {
        for (int game = 0; game < 2; ++game) {
            RandomGame random(*engine, start, seed++);
            for (int n = 0; n < 40; ++n) {
                SearchWalk walk(*engine, random.rng());
                walk.walk(1, 2, random.rights());
                made += walk.made;
                p.ply = 0;
                if (HasFatalFailure() || !random.step()) break;
            }
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(made, 10000);
}

}  // namespace
}  // namespace tarnwick
