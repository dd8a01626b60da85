#include "protocol/command_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/channel_link.h"
#include "protocol/command_text.h"
#include "protocol/go_command.h"
#include "protocol/uci_command.h"
#include "search/interface_link.h"
#include "support/pipes.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

using test::Pipe;

const std::string Introduction =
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
    "\noption name UCI_Elo type spin default 1800 min 800 max 1800\n";

// What the loop writes for one line dispatched on its own.
std::string replyTo(Engine& engine, std::string_view line) {
    Pipe in;
    Pipe out;
    platform::LineChannel lineChannel(in.readEnd(), out.writeEnd());
    dispatchLine(engine, line, lineChannel);
    out.closeWrite();
    return out.drain();
}

// A started engine and the two pipes of its channel; `run` feeds the loop
// every command at once, ends the input and collects what the loop wrote.
class CommandLoop : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = test::startedEngine();
    Pipe input;
    Pipe output;
    platform::LineChannel channel{input.readEnd(), output.writeEnd()};
    int exitStatus = -1;

    std::string run(const std::string& commands) {
        input.send(commands);
        input.closeWrite();
        exitStatus = runCommandLoop(*engine, channel);
        output.closeWrite();
        return output.drain();
    }
};

// A "go" without a position is still answered, with no move.
const std::string NeedsPosition =
    "\ninfo string go needs a position command first\n\nbestmove 0000\n";

TEST_F(CommandLoop, AnswersEachCommandByItsWord) {
    struct Case {
        const char* line;
        std::string reply;
    };
    // A command is its whole first word: "isreadyornot" is none.
    const Case cases[] = {
        {"isready", "\nreadyok\n"},
        {"isreadyornot", "\ninfo string unknown command 'isreadyornot'\n"},
        {"ucinewgame", ""},
        {"hello", "\ninfo string unknown command 'hello'\n"},
        {"", ""},
        {"debug on", ""},
        {" isready", "\nreadyok\n"},
        {"ISREADY", "\ninfo string unknown command 'ISREADY'\n"},
        {"ponderhit", ""},
        {"xboard", ""},
        // Searches need a position first.
        {"go wtime 60000 btime 60000", NeedsPosition},
        {"go btime 60000 wtime 60000", NeedsPosition},
        {"go infinite", NeedsPosition},
        {"go", NeedsPosition},
        {"setoption name Hash value 64", ""},
    };
    for (const Case& c : cases) {
        Pipe in;
        Pipe out;
        platform::LineChannel lineChannel(in.readEnd(), out.writeEnd());
        CommandResult result = dispatchLine(*engine, c.line, lineChannel);
        out.closeWrite();
        EXPECT_EQ(out.drain(), c.reply) << c.line;
        EXPECT_FALSE(result.endProcess) << c.line;
    }
}

TEST(CommandText, WordsJoinedBySingleBlanks) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"go perft 3", "go perft 3"},
        {"go  perft 3", "go perft 3"},
        {" \t position\tstartpos  moves e2e4 \t", "position startpos moves e2e4"},
        {"isready", "isready"},
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(commandText(c.line), c.text) << c.line;
}

TEST_F(CommandLoop, BlanksAndTabsAroundWordsDoNotChangeTheAnswer) {
    ASSERT_EQ(replyTo(*engine, "position startpos moves e2e4"), "");
    const std::string plain = replyTo(*engine, "go perft 1");
    // Black's twenty replies to 1.e4, then the total.
    ASSERT_NE(plain.find("\nNodes searched: 20\n"), std::string::npos) << plain;
    for (const char* line : {"go  perft 1", "\tgo\tperft\t1", "  go perft   1  "}) {
        EXPECT_EQ(replyTo(*engine, line), plain) << line;
    }
    ASSERT_EQ(replyTo(*engine, " \t position  startpos\tmoves  e2e4   e7e5"), "");
    EXPECT_EQ(engine->pos.gameMoveCount, 2);
}

// Before "uci" the tables are empty: a command that would read them gets a
// notice and changes nothing.
TEST(CommandsBeforeUci, AreRefusedUntilTheTablesExist) {
    struct Case {
        const char* line;
        const char* word;
    };
    const Case cases[] = {
        {"position startpos", "position"},
        {"position startpos moves e2e4 e7e5", "position"},
        {"position fen 4k3/8/8/8/8/8/3q4/3QK3 w - - 0 1", "position"},
        {"go perft 1", "go"},
        {"  go  perft 3", "go"},
        {"go movetime 100", "go"},
        {"go infinite", "go"},
        {"stop", "stop"},
    };
    for (const Case& c : cases) {
        auto fresh = makeEngine();
        auto untouched = makeEngine();
        EXPECT_EQ(replyTo(*fresh, c.line), std::string("\ninfo string uci must come first: ") +
                                               c.word + " needs the tables that uci loads\n")
            << c.line;
        EXPECT_TRUE(fresh->pos.Board == untouched->pos.Board) << c.line;
        EXPECT_TRUE(fresh->pos.PlyState == untouched->pos.PlyState) << c.line;
        EXPECT_TRUE(fresh->pos.PieceCount == untouched->pos.PieceCount) << c.line;
    }
}

TEST(CommandsBeforeUci, ThoseThatNeedNoTablesAreAnswered) {
    auto fresh = makeEngine();
    EXPECT_EQ(replyTo(*fresh, "isready"), "\nreadyok\n");
    EXPECT_EQ(replyTo(*fresh, "ucinewgame"), "");
    EXPECT_EQ(replyTo(*fresh, "setoption name OwnBook value true"), "");
    EXPECT_EQ(replyTo(*fresh, "ponderhit"), "");
    EXPECT_FALSE(fresh->protocol.tablesReady);
}

TEST_F(CommandLoop, QuitEndsTheLoopBeforeLaterCommands) {
    EXPECT_EQ(run("isready\nquit\nisready\n"), "\nreadyok\n");
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(CommandLoop, EndOfInputEndsTheLoopNormally) {
    EXPECT_EQ(run("isready"), "\nreadyok\n");
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(engine->protocol.channel, nullptr);
    EXPECT_EQ(engine->search.interface, nullptr);
}

// OwnBook takes true and false, and keeps its value on anything else.
TEST_F(CommandLoop, OwnBookTurnsTheBookOnAndOff) {
    const std::string Refusal = "\ninfo string option OwnBook wants true or false; ignored\n";
    struct Case {
        const char* line;
        std::int16_t before;
        std::int16_t ownBook;
        std::string reply;
    };
    const Case cases[] = {
        {"setoption name OwnBook value true", 0, 1, ""},
        {"setoption name ownbook value false", 1, 0, ""},
        {"setoption name OwnBook value truer", 0, 0, Refusal},
        {"setoption name OwnBook value True", 1, 1, Refusal},
        {"setoption name Hash value 16", 1, 1, ""},
    };
    for (const Case& c : cases) {
        engine->protocol.ownBook = c.before;
        Pipe in;
        Pipe out;
        platform::LineChannel lineChannel(in.readEnd(), out.writeEnd());
        dispatchLine(*engine, c.line, lineChannel);
        out.closeWrite();
        EXPECT_EQ(engine->protocol.ownBook, c.ownBook) << c.line;
        EXPECT_EQ(out.drain(), c.reply) << c.line;
    }
}

TEST_F(CommandLoop, NewGameForgetsBothSidesMates) {
    engine->search.mateFound[-1] = 1;
    engine->search.mateFound[1] = 1;
    EXPECT_EQ(run("ucinewgame\n"), "");
    EXPECT_EQ(engine->search.mateFound[-1], 0);
    EXPECT_EQ(engine->search.mateFound[1], 0);
}

TEST_F(CommandLoop, StopWithoutAWaitingGoIsSilent) {
    engine->protocol.positionUsedUp = true;
    EXPECT_EQ(run("stop\n"), "");
}

TEST_F(CommandLoop, PositionStartsFromWhiteWithNothingAnswered) {
    engine->protocol.positionUsedUp = true;
    engine->pos.sideToMove = -1;
    EXPECT_EQ(run("position startpos\n"), "");
    EXPECT_FALSE(engine->protocol.positionUsedUp);
    EXPECT_EQ(engine->pos.sideToMove, 1);
}

TEST_F(CommandLoop, GoInfiniteThinksUntilStopAndNeedsAPosition) {
    // Everything is buffered at once: the search sees "stop" waiting, ends,
    // and "stop" answers with the move found so far, after its line.
    const std::string replies =
        run("go infinite\nposition startpos moves g2g4\ngo infinite\nstop\n");
    ASSERT_EQ(replies.rfind(NeedsPosition, 0), 0u) << replies;
    const std::string rest = replies.substr(NeedsPosition.size());
    ASSERT_EQ(rest.rfind("\ninfo depth ", 0), 0u) << replies;
    const std::size_t best = rest.find("\nbestmove ");
    ASSERT_NE(best, std::string::npos) << replies;
    EXPECT_EQ(rest.find("bestmove", best + 2), std::string::npos) << replies;
}

// Every "go" leads to a search with limits within their ranges, whatever its
// numbers; the times are worked out by hand.
TEST(GoLimits, EveryGoSearchesWithinRange) {
    struct Case {
        const char* line;
        int sideToMove;
        bool timed;
        double seconds;
        int lastDepth;
        std::uint64_t nodeLimit;
        bool bookAllowed;
    };
    const Case cases[] = {
        {"go movetime 999", White, true, 0.999, 32, 0, true},
        // 24.8 days, the longest movetime.
        {"go movetime 99999999999999999999", White, true, 2147483.647, 32, 0, true},
        {"go movetime -5", White, true, 0, 32, 0, true},
        {"go depth 5", White, false, 0, 5, 0, false},
        {"go depth 40", White, false, 0, 32, 0, false},
        {"go depth 0", White, false, 0, 2, 0, false},
        {"go nodes 2000 depth 40", White, false, 0, 32, 2000, false},
        {"go nodes 0", White, false, 0, 32, 1, false},
        {"go mate 3", White, false, 0, 6, 0, false},
        {"go mate 4611686018427387904", White, false, 0, 32, 0, false},
        // Unreadable numbers leave no limit: a one-second search.
        {"go depth abc", White, true, 1.0, 32, 0, true},
        {"go movetime 1e30", White, true, 1.0, 32, 0, true},
        {"go movetime", White, true, 1.0, 32, 0, true},
        {"go foo", White, true, 1.0, 32, 0, true},
        // Only the opponent's clock: nothing to plan with.
        {"go wtime 1000", Black, true, 1.0, 32, 0, true},
        // 100000 / 30 = 3333, less the 30 ms reserve.
        {"go wtime 1000 btime 100000", Black, true, 3.303, 32, 0, true},
        // 1000 / 30 + 3/4 of the largest increment, capped at a quarter of
        // the clock (250), less the reserve of 30.
        {"go wtime 1000 btime 1000 winc 9223372036854775807", White, true, 0.220, 32, 0, true},
        // A clock and a depth: timed, and no deeper than asked.
        {"go wtime 60000 btime 60000 depth 4", White, true, 1.970, 4, 0, false},
    };
    for (const Case& c : cases) {
        const SearchLimits limits = limitsOfGo(parseGoParameters(c.line), c.sideToMove);
        EXPECT_EQ(limits.timed, c.timed) << c.line;
        if (c.timed) {
            EXPECT_NEAR(limits.seconds, c.seconds, 1e-9) << c.line;
        }
        EXPECT_EQ(limits.lastDepth, c.lastDepth) << c.line;
        EXPECT_EQ(limits.nodeLimit, c.nodeLimit) << c.line;
        EXPECT_EQ(limits.bookAllowed, c.bookAllowed) << c.line;
    }
}

StartUpResult startUpThatFails(Engine&) {
    return {false, "cannot open databin/Starboard.bin", {}};
}

// What the interface had received when start-up ran.
int outputSeenByStartUp = -1;
std::string receivedBeforeStartUp;

StartUpResult startUpThatWorks(Engine&) {
    char block[4096];
    ssize_t got = read(outputSeenByStartUp, block, sizeof block);
    receivedBeforeStartUp.assign(block, got > 0 ? static_cast<std::size_t>(got) : 0);
    return {};
}

TEST_F(CommandLoop, FailedStartUpIsReportedAndEndsTheProcess) {
    CommandResult result = answerUci(*engine, channel, startUpThatFails);
    output.closeWrite();
    EXPECT_EQ(output.drain(), Introduction + "\ninfo string cannot open databin/Starboard.bin\n");
    EXPECT_TRUE(result.endProcess);
    EXPECT_NE(result.exitStatus, 0);
}

// The interface takes "uciok" as the end of the hand-shake: it comes once, after
// the start-up, and not at all when the start-up fails.
TEST_F(CommandLoop, StartUpRunsBeforeTheOneUciOk) {
    outputSeenByStartUp = output.readEnd();
    CommandResult result = answerUci(*engine, channel, startUpThatWorks);
    output.closeWrite();
    EXPECT_EQ(receivedBeforeStartUp, Introduction);
    EXPECT_EQ(output.drain(), "\nuciok\n");
    EXPECT_FALSE(result.endProcess);
}

TEST_F(CommandLoop, SearchSeesTheInterfaceOnlyThroughAnInstalledChannel) {
    EXPECT_FALSE(interfaceInputPending(*engine));
    writeInterfaceLine(*engine, "info depth 2");  // goes nowhere, harmlessly
    ChannelLink link(channel);
    engine->search.interface = &link;
    EXPECT_FALSE(interfaceInputPending(*engine));
    input.send("stop\n");
    EXPECT_TRUE(interfaceInputPending(*engine));
    writeInterfaceLine(*engine, "info depth 4");
    engine->search.interface = nullptr;
    output.closeWrite();
    EXPECT_EQ(output.drain(), "\ninfo depth 4\n");
}

}  // namespace
}  // namespace tarnwick
