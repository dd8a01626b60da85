// The check test, the legality filters and the castling tests against exact
// attack computations over many random positions. Every difference from the
// exact answer must be one of the blind spots the engine accepts on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "platform/primitives.h"
#include "support/chess_oracle.h"
#include "support/random_position.h"
#include "support/test_support.h"
#include "unit/legality/legality_calls.h"

namespace tarnwick::test {
namespace {

constexpr int FilterPositions = 4000;
constexpr int CheckPositions = 4000;
constexpr int CastlingPositions = 6000;

std::string describe(const RandomPosition& pos, const MoveRecord& m) {
    std::ostringstream text;
    text << placementOf(pos.board) << (pos.side == White ? " w" : " b") << " move " << int{m.from}
         << "->" << int{m.to} << " placed " << int{m.placed} << " kind " << int{m.kind}
         << " moving " << int{m.moving} << " captured " << int{m.captured};
    return text.str();
}

// The kind byte as a caller may hand it over: a check code from an earlier
// test keeps the move's class, and the filters must read it as that class.
MoveRecord withEarlierCode(MoveRecord m, std::mt19937& rng) {
    const int pick = std::uniform_int_distribution<int>(0, 3)(rng);
    if (isCastlingKind(m.kind)) {
        m.kind = static_cast<std::uint8_t>(m.kind + pick % 2);
    } else if (isEnPassantKind(m.kind)) {
        m.kind = static_cast<std::uint8_t>(KindEnPassant + pick);
    } else {
        m.kind = static_cast<std::uint8_t>(2 * pick);
    }
    return m;
}

// The enemy pieces that attack the mover's king after a move other than a king
// move but did not before it.
std::vector<Square> newAttackers(const BoardArray& board, const MoveRecord& m, int side) {
    const int king = findKing(board, side);
    const BoardArray after = boardAfter(board, m);
    const auto before = attackersOf(board, king, -side);
    std::vector<Square> fresh;
    for (Square s : attackersOf(after, king, -side)) {
        if (std::find(before.begin(), before.end(), s) == before.end()) fresh.push_back(s);
    }
    return fresh;
}

// En passant is examined only along the king's line through the from-square:
// an attacker that reaches the king along a diagonal through the taken pawn's
// square goes unseen.
bool throughTakenPawn(const BoardArray& board, const MoveRecord& m, int side, Square attacker) {
    if (!isEnPassantKind(m.kind)) return false;
    const int king = findKing(board, side);
    const auto& lines = geometry().LineDirection;
    const int line = lines[king * 120 + enPassantVictim(m)];
    return line >= 5 && lines[king * 120 + attacker] == line;
}

struct FilterStats {
    long moves = 0, rejected = 0, enPassant = 0, castling = 0, kingMoves = 0;
    long blindSpots = 0;        // en passant exposures let through
    long checksUnanswered = 0;  // moves accepted that leave an existing check standing
};

// Judges one answer by the documented rules: castling is accepted unexamined,
// king moves are exact, a legal move is never refused, and an illegal move may
// pass only when it opens no new line to the king (it leaves a check standing
// that existed before, which the evasion generator answers, not the filters)
// or when the new line runs through a pawn taken en passant.
::testing::AssertionResult judgeAnswer(const BoardArray& board, const MoveRecord& m, int side,
                                       int answer, FilterStats& stats) {
    if (isCastlingKind(m.kind)) {
        ++stats.castling;
        if (answer == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "castling refused";
    }
    const bool legal = isLegal(board, m, side);
    if (answer == (legal ? 0 : 1)) return ::testing::AssertionSuccess();
    if (answer == 1) return ::testing::AssertionFailure() << "legal move refused";
    if (m.from == findKing(board, side)) {
        return ::testing::AssertionFailure() << "king move into attack accepted";
    }
    const auto fresh = newAttackers(board, m, side);
    if (fresh.empty()) {
        ++stats.checksUnanswered;
        return ::testing::AssertionSuccess();
    }
    for (Square s : fresh) {
        if (!throughTakenPawn(board, m, side, s)) {
            return ::testing::AssertionFailure() << "line to the king opened from " << s;
        }
    }
    ++stats.blindSpots;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult filtersAnswerAsDocumented(RandomPosition& pos,
                                                     const MoveRecord& generated, std::mt19937& rng,
                                                     FilterStats& stats) {
    const MoveRecord m = withEarlierCode(generated, rng);
    const FilterAnswers a = filterMove(pos.board, m, pos.side);
    if (!a.boardRestored) return ::testing::AssertionFailure() << "board changed";
    if (a.listed != a.capture || a.listed != a.root) {
        return ::testing::AssertionFailure() << "filters disagree";
    }
    ++stats.moves;
    stats.enPassant += isEnPassantKind(m.kind);
    stats.rejected += a.root;
    stats.kingMoves += generated.from == findKing(pos.board, pos.side);
    return judgeAnswer(pos.board, generated, pos.side, a.root, stats);
}

TEST(LegalityDifferential, FiltersDifferFromExactLegalityOnlyInTheirBlindSpots) {
    std::mt19937 rng(20240611);
    RandomPositionOptions options;
    options.sideToMoveMayBeInCheck = true;  // as when evasions pass through the filters
    FilterStats stats;
    for (int i = 0; i < FilterPositions; ++i) {
        RandomPosition pos = randomPosition(rng, options);
        for (const MoveRecord& m :
             pseudoLegalMoves(pos.board, pos.side, {.doublePushTo = pos.doublePushTo})) {
            ASSERT_TRUE(filtersAnswerAsDocumented(pos, m, rng, stats)) << describe(pos, m);
            ASSERT_EQ(listedWithSkip(pos.board, m, pos.side, m.from, m.to, m.placed), 1)
                << "skip triple " << describe(pos, m);
        }
    }
    std::cout << "filters: " << stats.moves << " moves (" << stats.kingMoves << " king, "
              << stats.enPassant << " en passant, " << stats.castling << " castling), "
              << stats.rejected << " refused, " << stats.blindSpots
              << " en passant exposures unseen, " << stats.checksUnanswered
              << " existing checks left unanswered\n";
    EXPECT_GT(stats.rejected, 1000);
    EXPECT_GT(stats.enPassant, 500);
    EXPECT_GT(stats.castling, 500);
    EXPECT_GT(stats.checksUnanswered, 1000);
}

// The code of a castled rook that checks along its file, by its square.
constexpr int castledRookCode(int rookSquare) {
    switch (rookSquare) {
        case 0x75:
            return 12;
        case 0x73:
            return 16;
        case 0x05:
            return 14;
        case 0x03:
            return 18;
        default:
            return -1;
    }
}

// The code an exact count of the checking pieces gives: the moved piece (the
// rook for castling) checking directly, any other piece by discovery.
int exactCheckCode(const BoardArray& after, const MoveRecord& m, int king, int mover) {
    const auto attackers = attackersOf(after, king, mover);
    const bool direct = std::find(attackers.begin(), attackers.end(), m.to) != attackers.end();
    const int others = static_cast<int>(attackers.size()) - (direct ? 1 : 0);
    if (isCastlingKind(m.kind)) return direct && others == 0 ? castledRookCode(m.to) : m.kind;
    if (isEnPassantKind(m.kind)) {
        if (attackers.empty()) return 7;
        if (attackers.size() >= 2) return 10;
        return direct ? 8 : 9;
    }
    return (direct ? 2 : 0) + (others > 0 ? 4 : 0);
}

TEST(LegalityDifferential, CheckCodesMatchExactAttacks) {
    std::mt19937 rng(77031);
    RandomPositionOptions options;
    options.sideToMoveMayBeInCheck = true;  // only the king that is tested must be safe
    std::map<int, long> codes;
    long rankChecks = 0;
    for (int i = 0; i < CheckPositions; ++i) {
        const RandomPosition pos = randomPosition(rng, options);
        for (const MoveRecord& generated :
             pseudoLegalMoves(pos.board, pos.side, {.doublePushTo = pos.doublePushTo})) {
            // The engine tests only moves it has found legal.
            if (!isLegal(pos.board, generated, pos.side)) continue;
            const BoardArray after = boardAfter(pos.board, generated);
            const int king = findKing(after, -pos.side);
            MoveRecord m = generated;
            if (!isCastlingKind(m.kind)) m = withEarlierCode(generated, rng);
            const int code = checkCode(after, m, -pos.side);
            const int exact = exactCheckCode(after, generated, king, pos.side);
            ++codes[code];
            ASSERT_EQ(code, exact) << describe(pos, m);
            if (isCastlingKind(m.kind) && code != m.kind && rowOf(king) == rowOf(m.to)) {
                ++rankChecks;
            }
        }
    }
    std::cout << "check codes:";
    for (const auto& [code, count] : codes) std::cout << " " << code << "x" << count;
    std::cout << "; castled rooks checking along the back rank " << rankChecks << "\n";
    for (int code : {0, 2, 4, 6, 7, 8, 9, 11, 12, 13, 15, 17}) {
        EXPECT_GT(codes[code], 0) << "code " << code << " never seen";
    }
}

struct Castling {
    int kind;
    bool white;
    std::vector<int> emptySquares;  // between king and rook
    int rookHome;
    std::uint8_t (*first)(prim::CBrd);
    std::uint8_t (*second)(prim::CBrd);
};

// In the order root preparation calls them.
const Castling Castlings[] = {
    {KindCastleWhiteShort,
     true,
     {0x75, 0x76},
     0x77,
     prim::KING_TRANSIT_SAFE_F1,
     prim::KING_TRANSIT_SAFE_G1},
    {KindCastleWhiteLong,
     true,
     {0x73, 0x72, 0x71},
     0x70,
     prim::KING_TRANSIT_SAFE_D1,
     prim::KING_TRANSIT_SAFE_C1},
    {KindCastleBlackShort,
     false,
     {0x05, 0x06},
     0x07,
     prim::KING_TRANSIT_SAFE_F8,
     prim::KING_TRANSIT_SAFE_G8},
    {KindCastleBlackLong,
     false,
     {0x03, 0x02, 0x01},
     0x00,
     prim::KING_TRANSIT_SAFE_C8,
     prim::KING_TRANSIT_SAFE_D8},
};

bool castlingPossible(const BoardArray& board, const Castling& c) {
    const int side = c.white ? White : Black;
    const int home = c.white ? 0x74 : 0x04;
    if (board[home] != (c.white ? WhiteKing : BlackKing)) return false;
    if (board[c.rookHome] != (c.white ? WhiteRook : BlackRook)) return false;
    for (int s : c.emptySquares) {
        if (board[s] != Empty) return false;
    }
    return !inCheck(board, side);
}

// The attackers the tests do not look for: the black king on h2 (it reaches
// g1) and a white pawn on e7 (it reaches f8).
bool ignoredAttacker(const BoardArray& board, int square) {
    const int code = board[square];
    return (square == sq("h2") && code == BlackKing) || (square == sq("e7") && code == WhitePawn);
}

::testing::AssertionResult transitMatchesExact(const BoardArray& board, const Castling& c,
                                               long& blindSpots) {
    const MoveRecord record = castlingMove(c.kind);
    int squares[2];
    castlingTransit(record, squares);
    const int enemy = c.white ? Black : White;
    const bool firstSafe = c.first(board.zero()) == 1;
    const bool secondSafe = c.second(board.zero()) == 1;
    const bool exactSafe =
        !isAttacked(board, squares[0], enemy) && !isAttacked(board, squares[1], enemy);
    if ((!firstSafe || !secondSafe) && exactSafe) {
        return ::testing::AssertionFailure() << "refused although both squares are safe";
    }
    if (firstSafe && secondSafe && !exactSafe) {
        for (int s : squares) {
            for (Square attacker : attackersOf(board, s, enemy)) {
                if (!ignoredAttacker(board, attacker)) {
                    return ::testing::AssertionFailure() << "missed attacker on " << attacker;
                }
            }
        }
        ++blindSpots;
    }
    // Move making asks after king and rook have moved; no test looks along the
    // back rank, so the answers stay the same.
    const BoardArray castled = boardAfter(board, record);
    if ((c.first(castled.zero()) == 1) != firstSafe ||
        (c.second(castled.zero()) == 1) != secondSafe) {
        return ::testing::AssertionFailure() << "answer changed once king and rook moved";
    }
    return ::testing::AssertionSuccess();
}

TEST(LegalityDifferential, CastlingTestsMatchExactAttacksOutsideTheirIgnoredSquares) {
    std::mt19937 rng(5151);
    RandomPositionOptions options;
    options.castlingSetupChance = 1.0;
    options.enPassantChance = 0.0;
    long tried = 0, refused = 0, blindSpots = 0;
    for (int i = 0; i < CastlingPositions; ++i) {
        const RandomPosition pos = randomPosition(rng, options);
        for (const Castling& c : Castlings) {
            if (!castlingPossible(pos.board, c)) continue;
            ++tried;
            refused += c.first(pos.board.zero()) == 0 || c.second(pos.board.zero()) == 0;
            ASSERT_TRUE(transitMatchesExact(pos.board, c, blindSpots))
                << placementOf(pos.board) << " kind " << c.kind;
        }
    }
    std::cout << "castling: " << tried << " tried, " << refused << " refused, " << blindSpots
              << " allowed past an ignored attacker\n";
    EXPECT_GT(tried, 2000);
    EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace tarnwick::test
