/*
 * Checks the evasion generator against the independent move oracle on random check scenarios. For
 * each scenario, load puts the position into one shared fixture and fills the list area with
 * canary bytes. checkScenario then runs the generator and requires these things: nothing is
 * written past its end, the board is unchanged, and each listed move is distinct and pseudo-legal.
 * Every non-king move must remove each original checker, every legal move must be listed, and the
 * best entry must match the top rankScore. The test ends by requiring that each check code and en
 * passant answers were seen often enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

#include "support/chess_oracle.h"
#include "unit/evasion/check_scenarios.h"
#include "unit/evasion/evasion_fixture.h"

namespace tarnwick {
namespace {

using test::CheckScenario;
using test::EvasionFixture;
using test::ScenarioKind;

// Slots from ListStart up to here are filled with Canary before each run, so any byte written
// beyond result.end shows up.
constexpr long ListEnd = EvasionFixture::ListStart + PlySegment;
constexpr std::uint8_t Canary = 0xEE;

std::string text(const MoveRecord& m) {
    return std::to_string(m.from) + "-" + std::to_string(m.to) + " p" + std::to_string(m.placed) +
           " k" + std::to_string(m.kind) + " m" + std::to_string(m.moving) + " c" +
           std::to_string(m.captured);
}

std::string boardText(const BoardArray& b) {
    // Indexed by the board value, so piece codes are read as 0..12, one letter per square with
    // rows separated by '/'.
    static const char* letters = ".PNBRQKpnbrqk";
    std::string out;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) out += letters[b[squareAt(row, col)]];
        out += '/';
    }
    return out;
}

void load(EvasionFixture& f, const CheckScenario& sc) {
    PositionState& pos = f.e().pos;
    pos.Board = sc.board;
    pos.sideToMove = static_cast<std::int16_t>(sc.side);
    f.request.kingSquare = test::findKing(sc.board, sc.side);
    int count = 0;
    for (int s = 0; s < 120; ++s) {
        const int p = sc.board[s];
        if (isPlayingSquare(s) && (sc.side == White ? isWhitePiece(p) : isBlackPiece(p))) ++count;
    }
    f.request.piecesLeft = count;
    pos.Moves[EvasionFixture::CheckingMove] = sc.checkingMove;
    // checkClassOfCode throws for kinds outside 0..10, so every scenario's checking move must
    // carry such a code.
    f.request.checkClass = test::checkClassOfCode(sc.checkingMove.kind);
    for (long k = EvasionFixture::ListStart; k < ListEnd; ++k) {
        std::memset(&pos.Moves[k], Canary, sizeof(MoveRecord));
    }
}

// The score that competes for the best entry: a promotion's leaves out the
// value of the new piece.
int rankScore(const Engine& e, const MoveRecord& m) {
    // A pawn whose placed piece differs from it is promoting, so a knight promotion scored 48 +
    // 430 ranks at 48.
    const bool promotion = kindOf(m.moving) == 1 && m.placed != m.moving;
    return promotion ? m.score - e.eval.ExchangeValue[m.placed] : m.score;
}

void checkBestEntry(const EvasionFixture& f, const std::vector<MoveRecord>& list) {
    if (list.empty()) return;
    std::size_t best = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        // Only a strictly greater score replaces the best, so among equal scores the earliest
        // record stays best, which is what the generator must report.
        if (rankScore(*f.engine, list[k]) > rankScore(*f.engine, list[best])) best = k;
    }
    EXPECT_EQ(f.result.best, EvasionFixture::ListStart + static_cast<long>(best));
    EXPECT_EQ(f.result.bestScore, rankScore(*f.engine, list[best]));
}

// After a move other than the king's, none of the original checkers may
// still attack the king: it was taken or its line is blocked.
bool answersCheck(const CheckScenario& sc, const MoveRecord& m) {
    const BoardArray after = test::boardAfter(sc.board, m);
    const int king = test::findKing(sc.board, sc.side);
    // The king stays put for a non-king move, so attackers are compared on the same square before
    // and after.
    const auto before = test::attackersOf(sc.board, king, -sc.side);
    const auto now = test::attackersOf(after, king, -sc.side);
    return std::none_of(before.begin(), before.end(), [&](Square c) {
        return std::find(now.begin(), now.end(), c) != now.end();
    });
}

// The checking move decides en passant. A king in check may not castle, so
// no castling counts as a move of the position.
test::MoveContext contextOf(const CheckScenario& sc) {
    return {.doublePushTo = test::doublePushOf(sc.board, sc.checkingMove),
            .castling = test::NoCastlingRights};
}

void checkScenario(EvasionFixture& f, const CheckScenario& sc) {
    load(f, sc);
    const std::vector<MoveRecord> list = f.generate();
    SCOPED_TRACE(boardText(sc.board) + " side " + std::to_string(sc.side) + " last " +
                 text(sc.checkingMove));
    ASSERT_LE(f.result.end, ListEnd);
    for (long k = f.result.end; k < ListEnd; ++k) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&f.e().pos.Moves[k]);
        ASSERT_TRUE(
            std::all_of(bytes, bytes + sizeof(MoveRecord), [](auto b) { return b == Canary; }))
            << "slot " << k << " written past the end";
    }
    EXPECT_EQ(f.e().pos.Board, sc.board);

    const auto pseudo = test::pseudoLegalMoves(sc.board, sc.side, contextOf(sc));
    const std::set<MoveRecord, test::ByMoveBytes> pseudoSet(pseudo.begin(), pseudo.end());
    std::set<MoveRecord, test::ByMoveBytes> listed;
    for (const MoveRecord& m : list) {
        EXPECT_TRUE(listed.insert(m).second) << "listed twice: " << text(m);
        EXPECT_TRUE(pseudoSet.count(m)) << "not a move of this position: " << text(m);
        // King moves are only held to being pseudo-legal, since answersCheck measures attacks on
        // the king's old square.
        if (kindOf(m.moving) != 6) {
            EXPECT_TRUE(answersCheck(sc, m)) << "ignores the check: " << text(m);
        }
    }
    // This is the converse check: all of the oracle's legal answers must appear, so the list may
    // hold more than the legal moves but must not miss one.
    for (const MoveRecord& m : test::legalMoves(sc.board, sc.side, contextOf(sc))) {
        EXPECT_TRUE(listed.count(m)) << "legal move missing: " << text(m);
    }
    checkBestEntry(f, list);
}

TEST(EvasionProperty, EveryLegalMoveIsListedAndEveryListedMoveAnswersTheCheck) {
    struct Plan {
        ScenarioKind kind;
        int wanted;
    };
    const Plan plans[] = {
        {ScenarioKind::Direct, 1500},
        {ScenarioKind::Discovered, 800},
        {ScenarioKind::Double, 300},
        {ScenarioKind::PawnDoubleStep, 400},
        {ScenarioKind::EnPassantCapture, 1500},
    };
    // A fixed seed makes every run draw the same scenarios.
    std::mt19937 rng(777);
    // One engine serves every position: the generator reads no state that a
    // position leaves behind.
    EvasionFixture f;
    std::map<int, int> codesSeen;
    int enPassantAnswers = 0;
    for (const Plan& plan : plans) {
        int found = 0;
        // Attempts are capped at 400 per wanted scenario because randomScenario can come back
        // empty, and a shortfall fails the check after the loop.
        for (int attempt = 0; found < plan.wanted && attempt < plan.wanted * 400; ++attempt) {
            auto sc = test::randomScenario(rng, plan.kind);
            if (!sc) continue;
            ++found;
            ++codesSeen[sc->checkingMove.kind];
            for (const auto& m : test::legalMoves(sc->board, sc->side, contextOf(*sc))) {
                if (m.kind == KindEnPassant) ++enPassantAnswers;
            }
            checkScenario(f, *sc);
            // Stops at the first failing scenario so that one fault is not reported thousands of
            // times.
            if (HasFailure()) return;
        }
        EXPECT_EQ(found, plan.wanted) << "scenario kind " << static_cast<int>(plan.kind);
    }
    // The random positions must reach every kind of check the generator tells apart.
    for (int code : {2, 4, 6, 8, 9, 10}) EXPECT_GE(codesSeen[code], 20) << "code " << code;
    // Counts legal en passant answers over all scenarios, not listed ones, so it shows that the
    // random positions offer them.
    EXPECT_GE(enPassantAnswers, 50);
}

}  // namespace
}  // namespace tarnwick
