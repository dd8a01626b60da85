#include "platform/line_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/timer.h"
#include "support/pipes.h"

namespace tarnwick {
namespace {

using platform::LineChannel;
using test::Pipe;

std::vector<std::string> readAllLines(LineChannel& channel) {
    std::vector<std::string> lines;
    while (auto line = channel.readLine()) lines.push_back(*line);
    return lines;
}

// Feeds `pieces` one write at a time, pausing so that they tend to arrive as
// separate reads, then ends the input; returns every line the channel made.
std::vector<std::string> linesOfPieces(const std::vector<std::string>& pieces) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    std::thread writer([&] {
        for (const std::string& piece : pieces) {
            input.send(piece);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        input.closeWrite();
    });
    std::vector<std::string> lines = readAllLines(channel);
    writer.join();
    return lines;
}

struct SplitCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
};

TEST(LineChannel, AssemblesLinesHoweverTheInputIsSplit) {
    const std::vector<SplitCase> cases = {
        {"several lines in one write", {"uci\nisready\nquit\n"}, {"uci", "isready", "quit"}},
        {"odd splits", {"is", "rea", "dy\nuc", "i\n"}, {"isready", "uci"}},
        {"one byte at a time", {"g", "o", " ", "x", "\n", "s", "\n"}, {"go x", "s"}},
        {"CR LF", {"isready\r\nuci\r\n"}, {"isready", "uci"}},
        {"CR and LF in different writes", {"isready\r", "\nuci\r", "\n"}, {"isready", "uci"}},
        {"empty lines skipped", {"\n\r\n\nisready\n\n", "\r\n"}, {"isready"}},
        {"unterminated last line", {"isready\nqu", "it"}, {"isready", "quit"}},
        {"lone CR ends a line",
         {"position startpos\rgo perft 1\risready\n"},
         {"position startpos", "go perft 1", "isready"}},
        {"leading blanks and tabs dropped, inner ones kept",
         {" \t go \t perft  3\n"},
         {"go \t perft  3"}},
        {"lines of blanks skipped", {"  \n\t\r \t \nisready\n"}, {"isready"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(linesOfPieces(c.pieces), c.lines) << c.name;
    }
}

TEST(LineChannel, LinesLongerThanOneReadBlockArriveWhole) {
    std::string longLine = "position startpos moves";
    while (longLine.size() < 3 * LineChannel::ReadBlockSize + 7) longLine += " e2e4";
    EXPECT_EQ(linesOfPieces({longLine + "\nisready\n"}),
              (std::vector<std::string>{longLine, "isready"}));
    EXPECT_EQ(linesOfPieces({longLine.substr(0, 3000), longLine.substr(3000) + "\n"}),
              (std::vector<std::string>{longLine}));
}

TEST(LineChannel, NothingPendingOnAQuietInput) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    // A blocking test would hang here, and the suite's time-out would say so.
    EXPECT_FALSE(channel.inputPending());
    EXPECT_FALSE(channel.inputPending());
}

TEST(LineChannel, PendingCountsBufferedLinesButNotAPartialOne) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    input.send("uci\nisready\nsto");
    EXPECT_TRUE(channel.inputPending());  // the descriptor is readable
    EXPECT_EQ(channel.readLine(), "uci");
    // The descriptor is empty now, but a whole line is still buffered.
    EXPECT_TRUE(channel.inputPending());
    EXPECT_EQ(channel.readLine(), "isready");
    // Only "sto" is left: half a command is no command yet.
    EXPECT_FALSE(channel.inputPending());
    input.send("p\n");
    EXPECT_TRUE(channel.inputPending());
    EXPECT_EQ(channel.readLine(), "stop");
    EXPECT_FALSE(channel.inputPending());
}

TEST(LineChannel, PeekShowsWaitingLinesWithoutTakingThem) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    EXPECT_TRUE(channel.peekLines().empty());
    input.send("isready\nstop\nquit\nuc");
    EXPECT_EQ(channel.peekLines(), (std::deque<std::string>{"isready", "stop", "quit"}));
    EXPECT_FALSE(channel.inputEnded());
    channel.removeLine(1);
    input.send("i\n");
    input.closeWrite();
    EXPECT_EQ(channel.peekLines(), (std::deque<std::string>{"isready", "quit", "uci"}));
    EXPECT_TRUE(channel.inputEnded());
    EXPECT_EQ(readAllLines(channel), (std::vector<std::string>{"isready", "quit", "uci"}));
}

// A line keeps the time it arrived, not the time it is handed out: a clock
// runs from there, however long the line waited behind the ones before it.
TEST(LineChannel, EachLineKeepsTheTimeItArrived) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    const double before = platform::secondsNow();
    input.send("position startpos\ngo wtime 5\nisre");
    EXPECT_EQ(channel.peekLines().size(), 2u);
    const double together = platform::secondsNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    input.send("ady\n");
    // "isready" is completed by the later write, so it arrived later.
    EXPECT_EQ(channel.readLine(), "position startpos");
    const double position = channel.lastLineArrival();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(channel.readLine(), "go wtime 5");
    EXPECT_EQ(channel.lastLineArrival(), position);
    EXPECT_GE(position, before);
    EXPECT_LE(position, together);
    EXPECT_EQ(channel.readLine(), "isready");
    EXPECT_GE(channel.lastLineArrival(), together + 0.02);
}

TEST(LineChannel, EndOfInputIsPendingAndEndsReading) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    input.send("isready\n");
    input.closeWrite();
    EXPECT_EQ(channel.readLine(), "isready");
    // Whoever peeks must come and read, to learn that the input has ended.
    EXPECT_TRUE(channel.inputPending());
    EXPECT_EQ(channel.readLine(), std::nullopt);
    EXPECT_EQ(channel.readLine(), std::nullopt);
    EXPECT_TRUE(channel.inputPending());
}

TEST(LineChannel, OverlongLineIsDroppedWithANotice) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd(), 100);
    input.send(std::string(150, 'x') + "\nisready\n" + std::string(100, 'y') + "\n");
    input.closeWrite();
    EXPECT_EQ(readAllLines(channel), (std::vector<std::string>{"isready", std::string(100, 'y')}));
    output.closeWrite();
    EXPECT_EQ(output.drain(), "\ninfo string ignored an input line longer than 100 bytes\n");
}

TEST(LineChannel, WriteLineFramesTheTextWithLineFeeds) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    channel.writeLine("readyok");
    channel.writeLine("");
    channel.writeLine("uciok");
    output.closeWrite();
    EXPECT_EQ(output.drain(), "\nreadyok\n\n\n\nuciok\n");
}

// More than a pipe holds, so the write has to wait for the reader, and on a
// non-blocking descriptor has to come back after a short write.
TEST(LineChannel, WriteLineDeliversLongTextCompletely) {
    const std::string text(200000, 'z');
    for (bool nonBlocking : {false, true}) {
        Pipe input;
        Pipe output;
        if (nonBlocking) fcntl(output.writeEnd(), F_SETFL, O_NONBLOCK);
        LineChannel channel(input.readEnd(), output.writeEnd());
        std::string received;
        std::thread reader([&] { received = output.drain(); });
        channel.writeLine(text);
        output.closeWrite();
        reader.join();
        EXPECT_EQ(received, "\n" + text + "\n") << "non-blocking " << nonBlocking;
    }
}

TEST(LineChannel, WriteToAGoneReaderIsDroppedQuietly) {
    Pipe input;
    Pipe output;
    LineChannel channel(input.readEnd(), output.writeEnd());
    output.closeRead();
    channel.writeLine("readyok");
    input.send("isready\n");
    EXPECT_EQ(channel.readLine(), "isready");
}

}  // namespace
}  // namespace tarnwick
