// The row-at-a-time scan must visit exactly the squares that a walk over the
// board, square by square, finds holding the wanted codes, in the same order.

#include "tarnwick/board_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace tarnwick {
namespace {

// Cells -33..160 as the engine lays them out: every playing square from
// `codes`, every other cell OffBoard.
struct TestBoard {
    std::array<std::int16_t, BoardHi - BoardLo + 1> cells{};

    TestBoard() { cells.fill(OffBoard); }
    std::int16_t* zero() { return cells.data() - BoardLo; }
};

std::vector<int> walked(const std::int16_t* board, bool readingOrder, int lo, int hi) {
    std::vector<int> squares;
    for (int n = 0; n < 64; ++n) {
        const int k = readingOrder ? n : 63 - n;
        const int square = squareAt(k / 8, k % 8);
        if (board[square] >= lo && board[square] <= hi) squares.push_back(square);
    }
    return squares;
}

template <bool ReadingOrder>
std::vector<int> scanned(const std::int16_t* board, int lo, int hi, std::size_t stopAfter = 64) {
    std::vector<int> squares;
    scanCodes<ReadingOrder>(board, lo, hi, [&](int square) {
        squares.push_back(square);
        return squares.size() == stopAfter;
    });
    return squares;
}

TEST(BoardScan, VisitsTheWantedCodesInBothOrdersOnRandomBoards) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> code(Empty, OffBoard);
    struct Range {
        int lo, hi;
    };
    // Both sides' men besides the king, single codes at the ends, all men.
    const Range ranges[] = {{WhitePawn, WhiteQueen},
                            {BlackPawn, BlackQueen},
                            {WhitePawn, WhitePawn},
                            {BlackKing, BlackKing},
                            {WhitePawn, BlackKing}};
    for (int trial = 0; trial < 2000; ++trial) {
        TestBoard b;
        for (int k = 0; k < 64; ++k) {
            b.zero()[squareAt(k / 8, k % 8)] = static_cast<std::int16_t>(code(random));
        }
        for (const Range& r : ranges) {
            ASSERT_EQ(scanned<true>(b.zero(), r.lo, r.hi), walked(b.zero(), true, r.lo, r.hi));
            ASSERT_EQ(scanned<false>(b.zero(), r.lo, r.hi), walked(b.zero(), false, r.lo, r.hi));
            // The portable test, whichever one the scan uses here.
            ASSERT_EQ(scan_detail::codesBetweenWords(b.zero(), r.lo, r.hi),
                      scan_detail::codesBetween(b.zero(), r.lo, r.hi));
        }
    }
}

TEST(BoardScan, StopsWhenTheVisitSaysSo) {
    TestBoard b;
    for (int k = 0; k < 64; ++k) b.zero()[squareAt(k / 8, k % 8)] = WhiteRook;
    EXPECT_EQ(scanned<true>(b.zero(), WhiteRook, WhiteRook, 3),
              (std::vector<int>{0x00, 0x01, 0x02}));
    EXPECT_EQ(scanned<false>(b.zero(), WhiteRook, WhiteRook, 2), (std::vector<int>{0x77, 0x76}));
}

TEST(BoardScan, MenBesideTheKingFollowTheSideToMove) {
    TestBoard b;
    for (int k = 0; k < 64; ++k) b.zero()[squareAt(k / 8, k % 8)] = Empty;
    const std::pair<int, int> men[] = {{0x00, BlackRook},  {0x04, BlackKing}, {0x13, BlackPawn},
                                       {0x64, WhitePawn},  {0x74, WhiteKing}, {0x77, WhiteQueen},
                                       {0x35, WhiteKnight}};
    for (auto [square, piece] : men) b.zero()[square] = static_cast<std::int16_t>(piece);
    std::vector<int> white, black;
    scanMenBesideKing(b.zero(), White, [&](int q) { return white.push_back(q), false; });
    scanMenBesideKing(b.zero(), Black, [&](int q) { return black.push_back(q), false; });
    EXPECT_EQ(white, (std::vector<int>{0x77, 0x64, 0x35}));
    EXPECT_EQ(black, (std::vector<int>{0x00, 0x13}));
}

}  // namespace
}  // namespace tarnwick
