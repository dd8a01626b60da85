/*
 * Checks the reader behind the position command. Each test sends a whole command line through
 * setUpGamePosition on an engine that is started afresh for every test. It then compares the
 * board, side to move, game-move count, last move record, hash history and ply-0 state with
 * expected values. An empty message vector means the whole line was accepted; otherwise exactly
 * one message is expected, and any moves read before the bad word stay applied. The last test
 * checks the reader against a second engine that plays seeded random games move by move.
 */
#include "protocol/position_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/startup.h"
#include "state/keys.h"
#include "state/make_move.h"
#include "state/state_check.h"
#include "support/test_support.h"
#include "unit/state/random_game.h"
#include "unit/state/test_engine.h"

namespace tarnwick {
namespace {

using test::sq;

// True only when every field listed here is zero; used to show that a startpos command clears a
// last-move record left over from an earlier game.
bool allZero(const MoveRecord& m) {
    return m.from == 0 && m.to == 0 && m.placed == 0 && m.kind == 0 && m.moving == 0 &&
           m.captured == 0 && m.score == 0 && m.rookRight == 0;
}

class PositionCommand : public ::testing::Test {
  protected:
    // Runs before every test, so each test starts from a started engine and can compare its
    // results with the start board and keys saved here.
    void SetUp() override {
        StartUpResult started = startUp(*engine);
        // ASSERT_TRUE in SetUp ends the test at once if startUp fails, so no test runs on tables
        // that were never filled.
        ASSERT_TRUE(started.ok) << started.message;
        startBoard = p.Board;
        // Taken after startUp, so startKeys holds the keys of the start position: HashHistoryA[0]
        // must match it after startpos, and so must every fourth entry of the knight shuffle.
        startKeys = computeKeys(*engine);
    }

    // Returns the messages the reader produced for the line, and an empty vector when the whole
    // line was accepted.
    std::vector<std::string> run(std::string_view line) { return setUpGamePosition(*engine, line); }

    // engine must be declared before p, because members are initialised in declaration order and p
    // binds to engine->pos.
    std::unique_ptr<Engine> engine = makeEngine();
    PositionState& p = engine->pos;
    BoardArray startBoard;
    PositionKeys startKeys;
};

// Applying moves runs the root generator, which lists the legal moves.
class PositionMoves : public PositionCommand {};

TEST_F(PositionCommand, StartposAloneAppliesNothing) {
    // Both this record and the side to move are dirtied before the command, so the test shows that
    // startpos resets them rather than relying on what startUp left.
    p.Moves[LastGameMove].from = 99;  // left over from an earlier game
    p.sideToMove = Black;
    EXPECT_TRUE(run("position startpos").empty());
    EXPECT_EQ(p.gameMoveCount, 0);
    EXPECT_EQ(p.sideToMove, White);
    EXPECT_TRUE(allZero(p.Moves[LastGameMove]));
    EXPECT_EQ(p.Board, startBoard);
    EXPECT_EQ(p.HashHistoryA[0], startKeys.hashA);
    // Run on the state right after startpos, so a stale incremental value from setup would show
    // here.
    EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "");
}

// The FEN has two white kings, so the whole line, including its moves part, is refused with one
// "info string" message. The board, count and side stay as SetUp left them.
TEST_F(PositionCommand, AnInvalidFenIsRefusedAndLeavesTheStartPosition) {
    std::vector<std::string> messages =
        run("position fen 4k3/8/8/8/8/8/8/4KK2 w - - 0 1 moves e1e2");
    ASSERT_EQ(messages.size(), 1u);
    // rfind at position 0 only matches at the start, so this checks that the message begins with
    // the prefix.
    EXPECT_EQ(messages[0].rfind("info string ", 0), 0u);
    EXPECT_NE(messages[0].find("exactly one king"), std::string::npos) << messages[0];
    EXPECT_EQ(p.Board, startBoard);
    EXPECT_EQ(p.gameMoveCount, 0);
    EXPECT_EQ(p.sideToMove, White);
}

TEST_F(PositionCommand, AnythingButStartposOrFenIsNamed) {
    std::vector<std::string> messages = run("position somewhere moves e2e4");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("'somewhere'"), std::string::npos);
    EXPECT_EQ(p.gameMoveCount, 0);
}

// "Kq" keeps only the white short and black long rights. The en-passant square e3 is turned into a
// last-move record of a white pawn going e2 to e4. The FEN's counters do not count as game moves,
// so gameMoveCount stays 0.
TEST_F(PositionCommand, FenSetsSideRightsAndTheEnPassantMove) {
    EXPECT_TRUE(run("position fen r3k2r/8/8/8/3pP3/8/8/R3K2R b Kq e3 5 20").empty());
    EXPECT_EQ(p.sideToMove, Black);
    EXPECT_EQ(p.gameMoveCount, 0);
    EXPECT_EQ(p.Board[sq("e4")], WhitePawn);
    EXPECT_EQ(p.CastleRight[RightWhiteShort], 1);
    EXPECT_EQ(p.CastleRight[RightWhiteLong], 0);
    EXPECT_EQ(p.CastleRight[RightBlackShort], 0);
    EXPECT_EQ(p.CastleRight[RightBlackLong], 1);
    const MoveRecord& last = p.Moves[LastGameMove];
    EXPECT_EQ(last.from, sq("e2"));
    EXPECT_EQ(last.to, sq("e4"));
    EXPECT_EQ(last.moving, WhitePawn);
    EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "");
    EXPECT_EQ(p.HashHistoryA[0], p.PlyState[0].hashA);
}

// applyGameMoves on its own reports two moves but leaves the side that moved last. The full
// command then sets the side to play, White.
TEST_F(PositionMoves, TwoMovesAreRecordedInTheGameRecord) {
    std::vector<std::string_view> both = {"e2e4", "e7e5"};
    MovesApplied applied = applyGameMoves(*engine, both, White);
    EXPECT_EQ(applied.count, 2);
    EXPECT_EQ(p.sideToMove, Black) << "inside, the side that moved last";

    EXPECT_TRUE(run("position startpos moves e2e4 e7e5").empty());
    EXPECT_EQ(p.gameMoveCount, 2);
    EXPECT_EQ(p.sideToMove, White);
    // After n game moves, entry n of both hash histories holds the current ply-0 keys.
    EXPECT_EQ(p.HashHistoryA[2], p.PlyState[0].hashA);
    EXPECT_EQ(p.HashHistoryB[2], p.PlyState[0].hashB);
    EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "");
    std::int32_t afterBoth = p.PlyState[0].hashA;

    // Running one move and then two shows that each command rebuilds the history from index 0, so
    // entry 1 is the key after the first move and entry 2 the key after both.
    run("position startpos moves e2e4");
    EXPECT_EQ(p.sideToMove, Black);
    std::int32_t afterFirst = p.PlyState[0].hashA;
    run("position startpos moves e2e4 e7e5");
    EXPECT_EQ(p.HashHistoryA[1], afterFirst);
    EXPECT_EQ(p.HashHistoryA[2], afterBoth);
    EXPECT_EQ(p.HashHistoryA[0], startKeys.hashA);
}

// The score after each game move, worked out by hand (middlegame set
// throughout): e2e4 7 - (-12) = 19; d7d5 black 7 - (-11) = 18; e4xd5 takes a
// pawn onto d2's file, 120 - 35 + pawn d5 15 + black pawn d5 7 - pawn e4 7 =
// 100; Qd8xd5 takes a pawn of that doubled file, 120 - 35 + queen d5 3 +
// pawn d5 15 - queen d8 (-2) = 105. The last move adds its change multiplied
// by the mover's side to the score the game had before it.
TEST_F(PositionMoves, EachMoveAddsItsChangeSeenFromTheMover) {
    // score is the ply-0 score after the listed moves, and lastChange is its difference from the
    // previous case, which has one move fewer.
    struct Case {
        const char* moves;
        int score;
        int lastChange;
    };
    // Traced: 19, then 19 - 18 = 1 after black's d7d5, then 1 + 100 = 101, then 101 - 105 = -4.
    // The change from a black move enters with its sign reversed.
    const Case cases[] = {
        {"e2e4", 19, 19},
        {"e2e4 d7d5", 1, -18},
        {"e2e4 d7d5 e4d5", 101, 100},
        {"e2e4 d7d5 e4d5 d8d5", -4, -105},
    };
    // The first case is compared against this start value; after that, each case is compared with
    // the case before it.
    int scoreBefore = 0;  // the start position is symmetric
    for (const Case& c : cases) {
        EXPECT_TRUE(run(std::string("position startpos moves ") + c.moves).empty()) << c.moves;
        EXPECT_EQ(p.PlyState[0].score, c.score) << c.moves;
        EXPECT_EQ(p.PlyState[0].score - scoreBefore, c.lastChange) << c.moves;
        scoreBefore = p.PlyState[0].score;
    }
}

// The lines add a following go command after CR LF or after a lone CR, a tab between moves, runs
// of spaces and trailing spaces. Each must still give exactly two moves, so line ends stop reading
// and tabs and spaces only separate words.
TEST_F(PositionMoves, OnlyTheCommandsOwnLineIsRead) {
    for (const char* line : {"position startpos moves e2e4 e7e5\r\ngo movetime 1000\n",
                             "position startpos moves e2e4\te7e5\rgo movetime 1000",
                             "position startpos  moves   e2e4 e7e5  \n"}) {
        EXPECT_TRUE(run(line).empty()) << line;
        EXPECT_EQ(p.gameMoveCount, 2) << line;
    }
}

// Only the word "moves" opens the move list: a stray word after the position,
// even one that looks like a move or contains "moves", is reported and skipped.
TEST_F(PositionMoves, TheMoveListStartsOnlyAfterTheWordMoves) {
    struct Case {
        const char* line;
        int applied;
        const char* message;
    };
    // In the quoted cases a word that starts with a quote and then says moves is not the keyword.
    // It is reported, and reading goes on to the real 'moves', which is why one move is applied.
    const Case cases[] = {
        {"position startpos e2e4 e7e5", 0, "'e2e4' stands where only 'moves' may"},
        {"position startpos 'moves e2e4 moves d2d4", 1, "the words up to 'moves' are ignored"},
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 movesx e1g1", 0,
         "'movesx' stands where"},
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 'moves e1c moves e1g1", 1,
         "''moves' stands where"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages = run(c.line);
        EXPECT_EQ(p.gameMoveCount, c.applied) << c.line;
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_NE(messages[0].find(c.message), std::string::npos)
            << c.line << " gave " << messages[0];
        // Even when a word is refused, the state left behind must pass the incremental check.
        EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "") << c.line;
    }
}

// The promotion letter's case is ignored: the promoted piece takes the colour of the pawn that
// promotes.
TEST_F(PositionMoves, PromotionLettersOfEitherCaseGiveTheDestinationsColour) {
    EXPECT_TRUE(run("position fen 8/4P3/8/k7/8/K7/4p3/8 w - - moves e7e8q e2e1Q").empty());
    EXPECT_EQ(p.Board[sq("e8")], WhiteQueen);
    EXPECT_EQ(p.Board[sq("e1")], BlackQueen);
    run("position fen 8/4P3/8/k7/8/K7/4p3/8 w - - moves e7e8N e2e1r");
    EXPECT_EQ(p.Board[sq("e8")], WhiteKnight);
    EXPECT_EQ(p.Board[sq("e1")], BlackRook);
}

// A king step from e1 to g1 becomes a castling record, whose fields are pinned as numbers. For a
// castling kind, placed and captured hold squares, the same fields moveText prints for castling.
// The king is marked as moved and the white short right is cleared.
TEST_F(PositionMoves, KingStepsFromHomeBecomeCastlingRecords) {
    run("position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1");
    const MoveRecord& castle = p.Moves[LastGameMove];
    EXPECT_EQ(castle.from, 119);
    EXPECT_EQ(castle.to, 117);
    EXPECT_EQ(castle.placed, 116);
    EXPECT_EQ(castle.kind, 11);
    EXPECT_EQ(castle.moving, 4);
    EXPECT_EQ(castle.captured, 118);
    EXPECT_EQ(p.Board[sq("g1")], WhiteKing);
    EXPECT_EQ(p.Board[sq("f1")], WhiteRook);
    EXPECT_EQ(p.PlyState[0].moved(White), 1);
    EXPECT_EQ(p.CastleRight[RightWhiteShort], 0);

    // The same text for a rook on e1 is a rook move.
    EXPECT_TRUE(run("position fen 3k4/8/8/8/8/8/8/K3R3 w - - moves e1g1").empty());
    const MoveRecord& rook = p.Moves[LastGameMove];
    EXPECT_EQ(rook.from, 116);
    EXPECT_EQ(rook.to, 118);
    EXPECT_EQ(rook.kind, 0);
    EXPECT_EQ(rook.moving, WhiteRook);
}

// e5d6 goes diagonally to an empty square right after d7d5, so it is read as en passant and the
// black pawn on d5 is removed.
TEST_F(PositionMoves, DiagonalPawnStepsToEmptySquaresAreEnPassant) {
    EXPECT_TRUE(run("position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6").empty());
    const MoveRecord& ep = p.Moves[LastGameMove];
    EXPECT_EQ(ep.kind, KindEnPassant);
    EXPECT_EQ(ep.captured, BlackPawn);
    EXPECT_EQ(p.Board[sq("d5")], Empty);
    EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "");

    // The FEN's e3 square alone makes d4e3 an en-passant capture, because the synthetic last-move
    // record stands for the double step.
    EXPECT_TRUE(run("position fen 4k3/8/8/8/3pP3/8/8/4K3 b - e3 moves d4e3").empty());
    EXPECT_EQ(p.Board[sq("e4")], Empty);
    EXPECT_EQ(p.Board[sq("e3")], BlackPawn);
}

// Each line ends at its first bad word, and the moves before it are kept. Messages number moves
// from 1. Cases: a repeated e2e4 that is illegal, upper-case squares, a rank beyond 8, a word that
// is not a move, a promotion letter on a plain pawn move, a pawn capture onto the last rank
// without a letter after 13 applied moves, and an x as the promotion letter.
TEST_F(PositionMoves, ReadingStopsAtTheFirstBadMoveAndKeepsTheOnesBefore) {
    struct Case {
        const char* line;
        int applied;
        const char* message;
    };
    const Case cases[] = {
        {"position startpos moves e2e4 e7e6 e2e4", 2, "move 3 'e2e4' is not legal"},
        {"position startpos moves e7e5", 0, "move 1 'e7e5' is not legal"},
        {"position startpos moves E2E4", 0, "is not a move"},
        {"position startpos moves e2e4 e7e9", 1, "is not a move"},
        {"position startpos moves e2e4 junk e7e5", 1, "'junk' is not a move"},
        {"position startpos moves e2e4q", 0, "is not legal"},
        {"position startpos moves g1f3 a7a6 f3g5 a6a5 g5f7 a5a4 f7d8 a4a3 d8b7 a3b2 b7d6 e7d6 a2a3 "
         "b2a1",
         13, "needs a promotion letter"},
        {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - moves a7a8x", 0, "is not a move"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages = run(c.line);
        EXPECT_EQ(p.gameMoveCount, c.applied) << c.line;
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_NE(messages[0].find(c.message), std::string::npos)
            << c.line << " gave " << messages[0];
        // Every line starts with White to move, so an even number of applied moves leaves White to
        // play.
        EXPECT_EQ(p.sideToMove, c.applied % 2 == 0 ? White : Black) << c.line;
        EXPECT_EQ(incrementalStateDifferences(*engine, p.PlyState[0], true), "") << c.line;
    }
}

// One hundred knight rounds give 400 moves that return to the start every four moves. The history
// needs entry 0 plus one entry per move, 401 in all, and every fourth entry must repeat the start
// keys.
TEST_F(PositionMoves, GamesLongerThan350MovesAreRecorded) {
    std::string line = "position startpos moves";
    for (int round = 0; round < 100; ++round) line += " g1f3 g8f6 f3g1 f6g8";
    EXPECT_TRUE(run(line).empty());
    EXPECT_EQ(p.gameMoveCount, 400);
    ASSERT_GE(p.HashHistoryA.size(), 401u);
    for (int n = 0; n <= 400; n += 4) {
        EXPECT_EQ(p.HashHistoryA[static_cast<std::size_t>(n)], startKeys.hashA) << n;
        EXPECT_EQ(p.HashHistoryB[static_cast<std::size_t>(n)], startKeys.hashB) << n;
    }
    // Entry 1 must differ, so the equal entries above are not a history left unfilled.
    EXPECT_NE(p.HashHistoryA[1], startKeys.hashA);
}

// The text of a move as an interface writes it.
std::string moveText(const MoveRecord& m) {
    // Files run from a as colOf grows, and ranks fall from 8 as rowOf grows, so row 0 prints as
    // rank 8.
    auto square = [](int s) { return std::string{char('a' + colOf(s)), char('8' - rowOf(s))}; };
    // A castling record is printed from its placed and captured fields, giving the king-step text
    // that the reader turns back into castling.
    if (isCastlingKind(m.kind)) return square(m.placed) + square(m.captured);
    std::string text = square(m.from) + square(m.to);
    // A promotion is seen when the placed piece differs from the moving one. kindOf(placed) - 2
    // picks the letter, so kind 2 gives 'n' and kind 5 gives 'q'.
    if (m.placed != m.moving) text += "nbrq"[kindOf(m.placed) - 2];
    return text;
}

// Random games played record by record and the same games read back from
// their text must end in the same game state, score included.
TEST_F(PositionMoves, ReadingAGameGivesTheStateOfPlayingIt) {
    // A second engine plays 12 seeded games of at most 80 moves each, stopping early when no moves
    // remain. The text of each move is built from its last-move record, and the fixture's engine
    // must reach the same board, ply state, book hash, rights and side by reading the line.
    auto played = makeEngine();
    ASSERT_TRUE(startUp(*played).ok);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        test::RandomGame game(*played, test::variedStarts()[0], seed);
        std::string line = "position startpos moves";
        for (int n = 0; n < 80 && !game.moves().empty(); ++n) {
            game.step();
            line += " " + moveText(played->pos.Moves[LastGameMove]);
        }
        EXPECT_TRUE(run(line).empty()) << line;
        EXPECT_EQ(p.Board, played->pos.Board) << line;
        EXPECT_EQ(p.PlyState[0], played->pos.PlyState[0]) << line;
        EXPECT_EQ(p.bookHashA, played->pos.bookHashA);
        EXPECT_EQ(p.CastleRight, played->pos.CastleRight);
        EXPECT_EQ(p.sideToMove, played->pos.sideToMove);
    }
}

}  // namespace
}  // namespace tarnwick
