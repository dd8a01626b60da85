// The book builder on small hand-made repertoires: the file it writes is read
// back through the engine's own index and probe, position by position.

#include "book_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "book/book.h"
#include "protocol/position_reader.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

using bookbuilder::BuiltBook;

std::string squareName(int square) {
    return {static_cast<char>('a' + square % 16), static_cast<char>('8' - square / 16)};
}

// An engine whose book is the one built from `repertoire`, read from a
// working directory of its own.
class BuiltBookEngine {
  public:
    explicit BuiltBookEngine(const std::string& repertoire)
        : engine_(test::startedEngine()),
          built_(bookbuilder::buildBook(*engine_, repertoire)),
          cwd_(written(folder_, built_.bytes)) {
        indexed_ = loadBookIndex(*engine_);
    }

    const BuiltBook& built() const { return built_; }
    int indexed() const { return indexed_; }

    // The book text of the position after `moves`, as the root asks for it.
    std::string textAfter(const std::string& moves) {
        Engine& e = *engine_;
        EXPECT_TRUE(setUpGamePosition(e, "position startpos moves " + moves).empty()) << moves;
        e.protocol.ownBook = 1;
        e.book.bookMisses = 0;
        probeBookAtRoot(e);
        EXPECT_EQ(e.book.bookMisses, e.protocol.bookMoveText.empty() ? 1 : 0) << moves;
        return e.protocol.bookMoveText;
    }

  private:
    static const std::string& written(const test::TemporaryFolder& folder,
                                      const std::vector<std::uint8_t>& bytes) {
        folder.write(book::BookFile, bytes);
        return folder.path();
    }

    std::unique_ptr<Engine> engine_;
    BuiltBook built_;
    test::TemporaryFolder folder_;
    test::ScopedWorkingDirectory cwd_;
    int indexed_ = 0;
};

// Two lines reach the same position by different orders (...Nf6 then O-O
// then ...Bc5, and ...Bc5 then O-O then ...Nf6); both castlings of both
// colours appear; line 8 has an illegal third move.
constexpr const char* HandMadeRepertoire =
    "# hand-made repertoire\n"
    "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5\n"
    "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6   # the same end as line 2\n"
    "\n"
    "e2e4 c7c5\n"
    "d2d4 d7d5 c1f4 c8f5 b1c3 b8c6 d1d2 d8d7 e1c1 e8c8 a2a3\n"
    "e2e4 e7e5 g1f3 g8f6\n"
    "g1f3 d7d5 e1e2 g8f6   # e2 still holds a pawn\n";

TEST(BookBuilder, HandMadeRepertoireReadsBackWithItsExpectedTexts) {
    BuiltBookEngine book(HandMadeRepertoire);
    const bookbuilder::BuildReport& report = book.built().report;

    // Positions with a next move: line 2 gives 8 (start .. after O-O), line 3
    // two more (after ...Bc5 and after its O-O), line 6 ten more (after each
    // of its first ten moves); lines 5 and 7 only add candidates.
    // Candidates: start 2, after e4 2, after e5 1, after Nf3 2, after Nc6 1,
    // after Bc4 2, then 1 each in the other 14 positions: 24.
    EXPECT_EQ(report.lines, 5);
    EXPECT_EQ(report.positions, 20);
    EXPECT_EQ(report.candidates, 24);
    ASSERT_EQ(report.refusedLines.size(), 1u);
    EXPECT_EQ(report.refusedLines[0].rfind("line 8: move 3 'e1e2'", 0), 0u)
        << report.refusedLines[0];
    EXPECT_EQ(book.built().bytes.size(), 16u + 20u * 20u);
    EXPECT_EQ(book.indexed(), 20);

    const std::string italian = "e2e4 e7e5 g1f3 b8c6 f1c4";
    const std::string london = "d2d4 d7d5 c1f4 c8f5 b1c3 b8c6 d1d2 d8d7";
    struct Case {
        std::string moves;
        const char* text;
    };
    const Case cases[] = {
        {"", " 1.e2e4 2.d2d4"},      // e2e4 in four lines, d2d4 in one; g1f3 refused
        {"e2e4", " 1.e7e5 2.c7c5"},  // 3 to 1
        {"e2e4 e7e5", " 1.g1f3"},
        {"e2e4 e7e5 g1f3", " 1.b8c6 2.g8f6"},  // 2 to 1
        {italian, " 1.g8f6 2.f8c5"},           // one each: first seen first
        {italian + " g8f6", " 1.OO"},
        {italian + " g8f6 e1g1", " 1.f8c5"},
        {italian + " f8c5", " 1.OO"},
        {italian + " f8c5 e1g1", " 1.g8f6"},
        {italian + " g8f6 e1g1 f8c5", ""},  // where both lines end
        {london, " 1.OOO"},
        {london + " e1c1", " 1.OOO"},
        {london + " e1c1 e8c8", " 1.a2a3"},
        {london + " e1c1 e8c8 a2a3", ""},
        {"g1f3", ""},  // only the refused line went there
    };
    for (const Case& c : cases) EXPECT_EQ(book.textAfter(c.moves), c.text) << c.moves;
}

// The colour of a castling lives in its code: 120 white short, 121 white
// long, 122 black short, 123 black long. Records follow the order in which
// their positions were first reached.
TEST(BookBuilder, CastlingIsWrittenWithItsCode) {
    BuiltBookEngine book(
        "e2e4 e7e5 g1f3 g8f6 f1c4 f8c5 e1g1 e8g8\n"
        "d2d4 d7d5 c1f4 c8f5 b1c3 b8c6 d1d2 d8d7 e1c1 e8c8\n");
    const std::vector<std::uint8_t>& bytes = book.built().bytes;
    auto firstMoveByte = [&](int record) { return bytes.at(16 + 20 * record + 8); };
    // Line 1 fills records 0..7: the position before its move n is record n - 1.
    EXPECT_EQ(firstMoveByte(6), 120);
    EXPECT_EQ(firstMoveByte(7), 122);
    // Line 2's start is record 0; the position before its move n is record 7 + n - 1.
    EXPECT_EQ(firstMoveByte(7 + 8), 121);
    EXPECT_EQ(firstMoveByte(7 + 9), 123);
    EXPECT_EQ(bytes.at(16 + 20 * 16 + 10), book::EndOfMoves);
}

TEST(BookBuilder, KeepsTheFiveMostFrequentCandidates) {
    // e2e3 twice, the five others once each, in the order a3 b3 c3 d3 f3.
    BuiltBookEngine book(
        "a2a3 a7a6\nb2b3 a7a6\ne2e3 a7a6\nc2c3 a7a6\ne2e3 b7b6\nd2d3 a7a6\nf2f3 a7a6\n");
    EXPECT_EQ(book.textAfter(""), " 1.e2e3 2.a2a3 3.b2b3 4.c2c3 5.d2d3");
    EXPECT_EQ(book.textAfter("e2e3"), " 1.a7a6 2.b7b6");
    EXPECT_EQ(book.built().report.crowdedPositions, 1);
    EXPECT_EQ(book.built().report.candidatesBeyondLimit, 1);
}

// The engine asks the book for positions after at most 20 game moves.
TEST(BookBuilder, MovesAfterGameMoveTwentyAreLeftOut) {
    std::string dance;
    for (int round = 0; round < 6; ++round) dance += "g1f3 g8f6 f3g1 f6g8 ";
    // 24 moves: those from the positions after moves 21, 22 and 23 are left
    // out. The knights' dance passes through four positions only.
    BuiltBookEngine book(dance + "\n");
    EXPECT_EQ(book.built().report.movesPastBookAge, 3);
    EXPECT_EQ(book.built().report.positions, 4);
    EXPECT_EQ(book.textAfter("g1f3 g8f6 f3g1"), " 1.f6g8");
}

// Random lines of 20 moves reach more positions than the probe can see; the
// builder writes the first 6712 positions and drops the rest. The count of
// positions comes from the chess oracle's boards, not from keys; a line
// that meets a mate or a stalemate stops there.
TEST(BookBuilder, StopsAtTheLastPositionTheProbeReaches) {
    std::mt19937 random(20240611);
    std::string repertoire;
    std::map<std::vector<Piece>, int> boardsSeen;
    for (int line = 0; line < 420; ++line) {
        BoardArray board{};
        test::setBoard(board, test::StartPlacement);
        int side = White;
        for (int ply = 0; ply < 20; ++ply) {
            // No castling (its text differs from its record) and no promotions:
            // every move is a plain from-to text.
            std::vector<MoveRecord> moves;
            for (const MoveRecord& m :
                 test::legalMoves(board, side, {-1, test::NoCastlingRights})) {
                if (m.placed == m.moving) moves.push_back(m);
            }
            if (moves.empty()) break;
            boardsSeen.emplace(std::vector<Piece>(board.begin(), board.end()), side);
            const MoveRecord& m = moves[random() % moves.size()];
            repertoire += squareName(m.from) + squareName(m.to) + " ";
            board = test::boardAfter(board, m);
            side = -side;
        }
        repertoire += "\n";
    }
    const int positions = static_cast<int>(boardsSeen.size());
    ASSERT_GT(positions, book::MostBookPositions);

    BuiltBookEngine book(repertoire);
    const bookbuilder::BuildReport& report = book.built().report;
    EXPECT_EQ(report.lines, 420);
    EXPECT_EQ(report.positions, book::MostBookPositions);
    EXPECT_EQ(report.positionsBeyondLimit + report.positions, positions);
    EXPECT_EQ(book.built().bytes.size(), 16u + 20u * book::MostBookPositions);
    EXPECT_EQ(book.indexed(), book::MostBookPositions);
}

}  // namespace
}  // namespace tarnwick
