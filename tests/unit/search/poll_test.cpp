/*
 * Drives nodeMustReturn through each reason to stop a search: a waiting command, the end of input,
 * the node limit, the deepest ply and a passed deadline. The fixture joins the engine to pipes, so
 * a test feeds input and reads back what the engine wrote.
 */
#include "search/poll.h"

#include <gtest/gtest.h>

#include "platform/line_channel.h"
#include "platform/timer.h"
#include "protocol/channel_link.h"
#include "support/pipes.h"

namespace tarnwick {
namespace {

// A search in progress with an interface attached; the next call of
// nodeMustReturn is the one that peeks at the input.
struct RunningSearch : ::testing::Test {
    std::unique_ptr<Engine> engine = makeEngine();
    test::Pipe input;
    test::Pipe output;
    // The engine reads the input pipe and writes the output pipe, so written() sees only its
    // replies.
    platform::LineChannel channel{input.readEnd(), output.writeEnd()};
    ChannelLink link{channel};

    // The command loop below calls this again by hand, so each command meets a fresh running
    // search.
    void SetUp() override {
        engine->search.interface = &link;
        SearchState& s = engine->search;
        s.searchActive = 1;
        s.deadline = platform::secondsNow() + 3600;
        s.pollCounter = PollInterval;
        engine->pos.ply = 5;
    }
    // Closing the engine's write end lets the drain end once everything written has been read.
    std::string written() {
        output.closeWrite();
        return output.drain();
    }
};

TEST_F(RunningSearch, ACommandEndsTheSearchAndStaysForTheLoop) {
    for (const char* command : {"stop\n", "position startpos\n", "ponderhit\n", "quit\n"}) {
        SetUp();
        input.send(command);
        EXPECT_TRUE(nodeMustReturn(*engine)) << command;
        EXPECT_EQ(engine->search.searchActive, 0) << command;
        EXPECT_EQ(engine->search.deadline, 0) << command;
        // The command stays unread for the loop, without its newline.
        std::string left(command);
        left.pop_back();
        EXPECT_EQ(channel.readLine(), left);
    }
    EXPECT_EQ(written(), "");
}

TEST_F(RunningSearch, IsReadyIsAnsweredAndTheSearchGoesOn) {
    // Two whole isready lines, one with leading spaces, are answered; the half line "isre" only
    // waits.
    input.send("isready\n  isready\nisre");
    EXPECT_FALSE(nodeMustReturn(*engine));
    EXPECT_EQ(engine->search.searchActive, 1);
    // The half-arrived line is no reason to stop yet.
    engine->search.pollCounter = PollInterval;
    EXPECT_FALSE(nodeMustReturn(*engine));
    input.send("ady\nstop\n");
    engine->search.pollCounter = PollInterval;
    EXPECT_TRUE(nodeMustReturn(*engine));  // the third isready answered, stop left for the loop
    EXPECT_EQ(channel.readLine(), "stop");
    // Each readyok follows an empty line, once for each of the three isready lines.
    EXPECT_EQ(written(), "\nreadyok\n\nreadyok\n\nreadyok\n");
}

TEST_F(RunningSearch, TheEndOfInputEndsTheSearch) {
    input.closeWrite();
    EXPECT_TRUE(nodeMustReturn(*engine));
}

TEST_F(RunningSearch, NodeLimitCountsTheWholeSearch) {
    SearchState& s = engine->search;
    // The limit counts the whole search: 900 earlier nodes plus 99 stay under 1000, and the 100th
    // node reaches it.
    s.pollCounter = 0;
    s.nodeLimit = 1000;
    s.totalNodes = 900;
    s.nodeCount = 99;
    EXPECT_FALSE(nodeMustReturn(*engine));
    s.nodeCount = 100;
    EXPECT_TRUE(nodeMustReturn(*engine));
    EXPECT_EQ(s.searchActive, 0);
}

TEST_F(RunningSearch, DeepestPlyReturnsUnlessItPeeked) {
    // At the deepest ply only the node that peeked is searched; the next one returns without
    // stopping the search.
    engine->pos.ply = 32;
    EXPECT_FALSE(nodeMustReturn(*engine));  // this node peeked: it is searched
    EXPECT_TRUE(nodeMustReturn(*engine));
    EXPECT_EQ(engine->search.searchActive, 1);
}

TEST_F(RunningSearch, PassedDeadlineStopsEveryNode) {
    engine->search.deadline = platform::secondsNow() - 1;
    EXPECT_TRUE(nodeMustReturn(*engine));
    EXPECT_EQ(engine->search.searchActive, 0);
    EXPECT_EQ(engine->search.pollCounter, 0);
}

}  // namespace
}  // namespace tarnwick
