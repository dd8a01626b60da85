// Answers that must be plainly right whatever an interface sends: a mate in
// one is played at every strength, every "go" gets exactly one "bestmove"
// with its line, and a misspelt command word changes nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

// Everything written for `commands` up to the "readyok" of an "isready" sent
// once `moves` answers have come ("isready" is answered inside a search).
std::string answersTo(const std::string& commands, int moves = 1) {
    EngineProcess engine;
    startUci(engine);
    engine.send(commands);
    std::size_t from = 0;
    for (int k = 0; k < moves; ++k) {
        from = engine.readUntil("\nbestmove ", from).rfind("\nbestmove ") + 1;
    }
    engine.send("isready\n");
    const std::string output = engine.readUntil("\nreadyok\n");
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0) << commands;
    return output;
}

// The last "info ... pv" line before the first "bestmove", and that line.
struct Answer {
    std::string info;
    std::string bestmove;
};

Answer lastAnswer(const std::string& output) {
    const std::size_t best = output.find("\nbestmove ");
    if (best == std::string::npos) return {};
    const std::size_t info = output.rfind("\ninfo depth ", best);
    Answer a;
    a.bestmove = output.substr(best + 1, output.find('\n', best + 1) - best - 1);
    if (info != std::string::npos && output.find(" pv ", info) < best)
        a.info = output.substr(info + 1, output.find('\n', info + 1) - info - 1);
    return a;
}

std::string pvOf(const std::string& info) {
    const std::size_t at = info.find(" pv ");
    return at == std::string::npos ? std::string() : info.substr(at + 4);
}

// Each line is one word away from a command; a small position and a count
// after it show that the position, the options and the process stayed.
TEST(PlainAnswers, MisspeltCommandWordsAreUnknownAndChangeNothing) {
    const char* const misspelt[] = {
        "isreadyx",
        "quitter",
        "positional startpos",
        "gox depth 2",
        "setoptions name MultiPV value 3",
        "stopwatch",
        "ucinewgamex",
        "go2",
        "perft 1",
        "ponderhitx",
    };
    const std::string position = "position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1\n";
    for (const std::string line : misspelt) {
        const std::string output = answersTo(position + line + "\ngo perft 1\ngo depth 3\n");
        EXPECT_EQ(countOf(output, "info string unknown command '" + line + "'"), 1) << output;
        EXPECT_EQ(countOf(output, "info string"), 1) << output;
        // King and rook: 5 + 9 moves and the castling.
        EXPECT_NE(output.find("\nNodes searched: 15\n"), std::string::npos) << output;
        EXPECT_EQ(countOf(output, "\nbestmove "), 1) << output;
        EXPECT_EQ(countOf(output, "readyok"), 1) << output;
        EXPECT_EQ(countOf(output, "multipv"), 0) << output;
    }
}

// Mates in one that need the rules' corners: castling that checks along the
// back rank on both wings for both sides, en passant that opens a rank, a
// promotion. Every other move that leaves no reply is a stalemate; a black
// rook answers the king's steps that uncover the rook's check.
TEST(PlainAnswers, MateInOneIsPlayedAtEveryStrength) {
    struct Case {
        const char* fen;
        const char* mates;  // the mating moves, blank-separated
    };
    const Case cases[] = {
        {"8/8/8/8/8/5N1B/r5P1/R3K2k w Q - 0 1", "e1c1"},
        {"8/8/8/8/8/B1N5/1P5r/k3K2R w K - 0 1", "e1g1"},
        {"r3k2K/R5p1/5n1b/8/8/8/8/8 b q - 0 1", "e8c8"},
        {"K3k2r/1p5R/b1n5/8/8/8/8/8 b k - 0 1", "e8g8"},
        {"5B2/8/8/R2pP2k/8/6Q1/8/K7 w - d6 0 1", "e5d6"},
        {"k7/4P3/1K6/8/8/8/8/8 w - - 0 1", "e7e8q e7e8r"},
    };
    const char* const strengths[] = {"", "800", "1350", "1800"};
    for (const Case& c : cases) {
        for (const std::string elo : strengths) {
            const std::string level = elo.empty() ? std::string()
                                                  : "setoption name UCI_LimitStrength value true\n"
                                                    "setoption name UCI_Elo value " +
                                                        elo + "\n";
            const std::string output =
                answersTo(level + "position fen " + c.fen + "\ngo movetime 2000\n");
            const Answer a = lastAnswer(output);
            const std::string played = playedMove(a.bestmove);
            const std::string where = std::string(c.fen) + " at " + (elo.empty() ? "full" : elo);
            EXPECT_NE((std::string(" ") + c.mates + " ").find(" " + played + " "),
                      std::string::npos)
                << where << "\n"
                << output;
            EXPECT_NE(a.info.find(" score mate 1 "), std::string::npos) << where << "\n" << output;
            EXPECT_EQ(pvOf(a.info), played) << where << "\n" << output;
            EXPECT_EQ(answeredMoves(a.bestmove), played) << where;
        }
    }
}

// A position without a legal move answers every "go" once, whatever came
// before: an answered "go" does not swallow the "stop" of the next one.
TEST(PlainAnswers, EveryGoWithoutALegalMoveIsAnsweredOnce) {
    EngineProcess engine;
    startUci(engine);
    engine.send("position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1\ngo depth 3\n");
    EXPECT_EQ(lineWith(engine, "bestmove"), "bestmove 0000");
    engine.send("go infinite\nstop\ngo ponder\nstop\nisready\n");
    const std::string output = engine.readUntil("\nreadyok\n");
    engine.send("quit\n");
    engine.finish();
    EXPECT_EQ(countOf(output, "\nbestmove 0000\n"), 3) << output;
    EXPECT_EQ(countOf(output, "\nbestmove "), 3) << output;
}

// Every searched "bestmove" follows a line with its score and a pv that
// starts with the move: also for a search cut before depth 4, with several
// lines, and with a level whose choice differs from the search's.
TEST(PlainAnswers, EverySearchedMoveFollowsItsLine) {
    const std::string rook = "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1\n";
    const std::string cases[] = {
        rook + "go nodes 100\n",
        "setoption name MultiPV value 3\n" + rook + "go depth 3\n",
        "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n" + rook +
            "go movetime 1000\n",
    };
    for (const std::string& commands : cases) {
        const Answer a = lastAnswer(answersTo(commands));
        ASSERT_FALSE(a.bestmove.empty()) << commands;
        EXPECT_NE(a.info.find(" score "), std::string::npos) << commands << a.info;
        const std::string pv = pvOf(a.info);
        EXPECT_EQ(pv.substr(0, pv.find(' ')), playedMove(a.bestmove)) << commands << a.info;
        EXPECT_GE(numberAfter(a.info, "seldepth").value_or(0),
                  numberAfter(a.info, "depth").value_or(1))
            << a.info;
    }
}

// A level plays by its own choice also when "stop" ends a bare "go" (an
// interface without a clock plays so): the search ends at the level's node
// budget and its last line names the move played.
TEST(PlainAnswers, LevelAppliesToAnAnalysisEndedByStop) {
    EngineProcess engine;
    startUci(engine);
    engine.send(
        "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n"
        "position fen 8/8/3k4/2p5/2P1K3/8/5R2/1r6 b - - 0 1\ngo\n");
    // 800's budget is 160000 nodes: the search ends by itself well before
    // this pause is over, and the last line says so.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    engine.send("stop\nisready\n");
    const std::string output = engine.readUntil("\nreadyok\n");
    engine.send("quit\n");
    engine.finish();
    const Answer a = lastAnswer(output);
    EXPECT_LT(numberAfter(a.info, "nodes").value_or(0), 200000) << output;
    const std::string pv = pvOf(a.info);
    EXPECT_EQ(pv.substr(0, pv.find(' ')), playedMove(a.bestmove)) << output;
    EXPECT_EQ(countOf(output, "\nbestmove "), 1) << output;
}

// After the engine's own move the game position is used up: "go perft"
// says so as "go" does, instead of counting the position after that move.
TEST(PlainAnswers, PerftAndGoAgreeAfterAnAnsweredGo) {
    const std::string output =
        answersTo("position startpos moves e2e4\ngo depth 2\ngo perft 1\ngo depth 2\n", 2);
    EXPECT_EQ(countOf(output, "Nodes searched"), 0) << output;
    EXPECT_NE(output.find("\ninfo string go perft needs a position command first\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\nbestmove 0000\n"), std::string::npos) << output;
    EXPECT_EQ(countOf(output, "\nbestmove "), 2) << output;
}

}  // namespace
}  // namespace tarnwick::test
