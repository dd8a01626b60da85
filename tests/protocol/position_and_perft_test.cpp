// "position" and "go perft" through the real executable: the texts a test
// tool reads, the messages for input the engine refuses, and a long count
// that the interface ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace tarnwick::test {
namespace {

const std::string UciReplies =
    "\nid name Tarnwick1b\n"
    "\nid author Ostrell\n"
    "\noption name OwnBook type check default true\n"
    "\noption name Hash type spin default 2 min 2 max 512\n"
    "\noption name Threads type spin default 1 min 1 max 256\n"
    "\noption name MultiPV type spin default 1 min 1 max 125\n"
    "\noption name Ponder type check default false\n"
    "\noption name Clear Hash type button\n"
    "\noption name Move Overhead type spin default 30 min 0 max 5000\n"
    "\noption name UCI_AnalyseMode type check default false\n"
    "\noption name UCI_LimitStrength type check default false\n"
    "\noption name UCI_Elo type spin default 1800 min 800 max 1800\n"
    "\nuciok\n";

// What the engine wrote after its answer to "uci", for `commands` sent after
// "uci" and followed by "quit".
std::string repliesTo(const std::string& commands) {
    EngineProcess engine;
    engine.send("uci\n" + commands + "quit\n");
    EngineProcess::Ending end = engine.finish();
    EXPECT_EQ(end.exitStatus, 0) << commands;
    EXPECT_TRUE(end.output.starts_with(UciReplies)) << end.output;
    return end.output.substr(std::min(UciReplies.size(), end.output.size()));
}

// The texts of the messages in `output`, each written as line feed, text,
// line feed; a stray byte outside that framing fails the test.
std::vector<std::string> messagesOf(const std::string& output) {
    std::vector<std::string> messages;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at + 1);
        if (output[at] != '\n' || end == std::string::npos) {
            ADD_FAILURE() << "not framed as messages from byte " << at << ":\n" << output;
            break;
        }
        messages.push_back(output.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return messages;
}

// A whole "go perft" answer: exactly the given "<move>: <count>" lines in some
// order, an empty line, then the total.
void expectPerftAnswer(const std::string& output, std::vector<std::string> moveLines,
                       const std::string& total) {
    std::vector<std::string> messages = messagesOf(output);
    ASSERT_EQ(messages.size(), moveLines.size() + 2) << output;
    EXPECT_EQ(messages[moveLines.size()], "");
    EXPECT_EQ(messages.back(), "Nodes searched: " + total);
    messages.resize(moveLines.size());
    std::sort(messages.begin(), messages.end());
    std::sort(moveLines.begin(), moveLines.end());
    EXPECT_EQ(messages, moveLines);
}

TEST(PerftCommand, DividesByRootMoveInCoordinateNotation) {
    // The king on a2 has five steps; the pawn on b7 four promotions.
    expectPerftAnswer(repliesTo("position fen 4k3/1P6/8/8/8/8/K7/8 w - - 0 1\ngo perft 1\n"),
                      {"a2a1: 1", "a2b1: 1", "a2b2: 1", "a2a3: 1", "a2b3: 1", "b7b8n: 1",
                       "b7b8b: 1", "b7b8r: 1", "b7b8q: 1"},
                      "9");
}

TEST(PerftCommand, CountsAfterTheMovesOfThePositionCommand) {
    // After 1.e4 e5 2.Ke2 Black has 29 moves: 14 pawn moves (the e-pawn is
    // blocked), 5 knight moves, 5 for the bishop and 4 for the queen along the
    // opened diagonals, and the king's step to e7.
    expectPerftAnswer(
        repliesTo("position startpos moves e2e4 e7e5 e1e2\ngo perft 1\n"),
        {"a7a6: 1", "a7a5: 1", "b7b6: 1", "b7b5: 1", "c7c6: 1", "c7c5: 1", "d7d6: 1", "d7d5: 1",
         "f7f6: 1", "f7f5: 1", "g7g6: 1", "g7g5: 1", "h7h6: 1", "h7h5: 1", "b8a6: 1", "b8c6: 1",
         "g8f6: 1", "g8h6: 1", "g8e7: 1", "f8e7: 1", "f8d6: 1", "f8c5: 1", "f8b4: 1", "f8a3: 1",
         "d8e7: 1", "d8f6: 1", "d8g5: 1", "d8h4: 1", "e8e7: 1"},
        "29");
}

TEST(PerftCommand, BlanksTabsAndLoneCarriageReturnsSeparateAsUsual) {
    // Perft 3 of the start position is 8902; of 1.e4, Black to move, 20.
    for (const char* commands :
         {"position startpos\ngo  perft 3\n", "  position startpos\n\tgo perft\t3 \n"}) {
        const std::string out = repliesTo(commands);
        EXPECT_TRUE(out.ends_with("\n\nNodes searched: 8902\n")) << commands << out;
    }
    const std::string out = repliesTo("position startpos moves e2e4\rgo perft 1\risready\n");
    EXPECT_TRUE(out.ends_with("\n\nNodes searched: 20\n\nreadyok\n")) << out;
}

TEST(RefusedInput, IsAnsweredByAnInfoStringThatSaysWhy) {
    struct Case {
        const char* commands;
        const char* replies;
    };
    const Case cases[] = {
        {"position startpos\ngo perft\n", "\ninfo string go perft wants a depth from 1 to 19\n"},
        {"position startpos\ngo perft 0\n", "\ninfo string go perft wants a depth from 1 to 19\n"},
        {"position startpos\ngo perft x\n", "\ninfo string go perft wants a depth from 1 to 19\n"},
        {"position startpos\ngo perft 20\n", "\ninfo string go perft wants a depth from 1 to 19\n"},
        {"position\n",
         "\ninfo string position needs 'startpos' or 'fen'; no position until the next one\n"},
        {"position startpos moves e2e4 e7e5 e4e5 d7d5\n",
         "\ninfo string move 3 'e4e5' is not legal in this position; it and the moves after it "
         "are ignored\n"},
        {"position startpos moves e2e4 e7e5 e4e\n",
         "\ninfo string move 3 'e4e' is not a move (two squares a1..h8, then n, b, r or q to "
         "promote); it and the moves after it are ignored\n"},
        {"position fen rnbqkbnr/pppppppp/8 w - - 0 1\n",
         "\ninfo string position fen refused: the placement does not cover 8 ranks of 8 squares; "
         "no position until the next one\n"},
        {"position fen 4k3/8/8/8/8/8/8/4K3 x - - 0 1\n",
         "\ninfo string position fen refused: side to move must be w or b; no position until the "
         "next one\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(repliesTo(c.commands), c.replies) << c.commands;
}

TEST(RefusedInput, MovesBeforeARefusedOneStayApplied) {
    // 1.e4 e5 stands, White to move: 14 pawn moves, 5 knight moves, 5 bishop
    // and 4 queen moves, and Ke2: 29.
    const std::string out = repliesTo("position startpos moves e2e4 e7e5 e4e5 d7d5\ngo perft 1\n");
    EXPECT_TRUE(out.ends_with("\n\nNodes searched: 29\n")) << out;
}

// A refused position is never played from: neither counted nor searched, and
// "go" still gets its "bestmove", with no move.
TEST(RefusedInput, ARefusedFenLeavesNoPosition) {
    const std::string out = repliesTo(
        "position fen rnbqkbnr/pppppppp/8 w - - 0 1\ngo perft 1\ngo depth 3\ngo infinite\n");
    const std::string refusal =
        "position fen refused: the placement does not cover 8 ranks of 8 squares";
    EXPECT_EQ(out, "\ninfo string " + refusal + "; no position until the next one\n" +
                       "\ninfo string go perft has no position: " + refusal + "\n" +
                       "\ninfo string go has no position: " + refusal + "\n\nbestmove 0000\n" +
                       "\ninfo string go has no position: " + refusal + "\n\nbestmove 0000\n");
}

// A count of depth 8 runs for hours: only the interface's stop, quit or
// closed input end these cases within the time limit.
TEST(PerftCommand, StopEndsALongCountAndIsUsedUpByIt) {
    EngineProcess engine;
    engine.send("uci\nposition startpos\ngo perft 8\nstop\nisready\n");
    engine.readUntil("readyok");
    engine.send("quit\n");
    EngineProcess::Ending end = engine.finish();
    EXPECT_EQ(end.output, UciReplies +
                              "\ninfo string go perft stopped before the count was complete\n"
                              "\nreadyok\n");
    EXPECT_EQ(end.exitStatus, 0);
}

TEST(PerftCommand, QuitOrTheEndOfInputEndsALongCount) {
    for (bool closeInput : {false, true}) {
        EngineProcess engine;
        engine.send(std::string("uci\nposition startpos\ngo perft 8\n") +
                    (closeInput ? "" : "quit\n"));
        if (closeInput) engine.closeInput();
        EngineProcess::Ending end = engine.finish();
        EXPECT_EQ(end.exitStatus, 0) << closeInput;
        EXPECT_EQ(end.output.find("Nodes searched"), std::string::npos) << closeInput;
    }
}

TEST(PerftCommand, OtherCommandsWaitForTheCountToEnd) {
    // Perft 4 makes about 206,000 moves, so the input is peeked at on the
    // way; "isready" must still be there afterwards. 197281 is the count.
    EngineProcess engine;
    engine.send("uci\nposition startpos\ngo perft 4\nisready\n");
    engine.readUntil("readyok");
    engine.send("quit\n");
    EngineProcess::Ending end = engine.finish();
    EXPECT_TRUE(end.output.ends_with("\n\nNodes searched: 197281\n\nreadyok\n")) << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
