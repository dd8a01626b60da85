// Input that once broke the engine, through the real executable: a "go" with
// malformed or extreme numbers, commands that replace the root list while an
// analysis waits, a repeated "uci", positions whose FEN the board cannot
// bear, and searches that end before their reports would start. Under the
// sanitizers these also prove that no index leaves its array.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "protocol/engine_process.h"
#include "protocol/position_reader.h"
#include "protocol/protocol_helpers.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

// The move of the first "bestmove" line in `output`, or empty.
std::string bestMoveOf(const std::string& output) {
    const std::size_t at = output.find("\nbestmove ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + 10;
    return output.substr(start, output.find('\n', start) - start);
}

// The message written just before the first "bestmove" line.
std::string lineBeforeBestMove(const std::string& output) {
    const std::size_t at = output.find("\nbestmove ");
    if (at == std::string::npos || at == 0) return "";
    // Each message is line feed, text, line feed: drop the closing one.
    const std::string before = output.substr(0, at - 1);
    const std::size_t start = before.rfind('\n');
    return start == std::string::npos ? before : before.substr(start + 1);
}

// Whether `move` can be played in the position of a "position" command.
bool legalIn(const std::string& position, const std::string& move) {
    auto engine = startedEngine();
    setUpGamePosition(*engine, position);
    const int before = engine->pos.gameMoveCount;
    const bool listed = position.find(" moves ") != std::string::npos;
    setUpGamePosition(*engine, position + (listed ? " " : " moves ") + move);
    return engine->pos.gameMoveCount == before + 1;
}

// Everything the engine wrote for `commands`, once "readyok" has come back
// after them. With `awaitMove`, "isready" follows the first "bestmove";
// otherwise "stop" and "isready" follow a short pause: "stop" ends any search
// still running ("isready" alone would be answered inside it).
std::string transcript(const std::string& commands, bool awaitMove = false) {
    EngineProcess engine;
    engine.send("uci\n" + commands);
    if (awaitMove) {
        engine.readUntil("\nbestmove ");
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        engine.send("stop\n");
    }
    engine.send("isready\n");
    const std::string output = engine.readUntil("\nreadyok\n");
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0) << commands;
    return output;
}

// A middlegame the book does not know, so that every "go" searches.
const std::string Middlegame =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";

TEST(HardInput, EveryGoIsAnsweredWithALegalMove) {
    const char* const goes[] = {
        "go depth 0",
        "go depth 33",
        "go depth abc",
        "go depth 99999999999999999999",
        "go movetime abc",
        "go movetime 1e30",
        "go movetime -5",
        "go movetime 99999999999999999999",
        "go nodes 0",
        "go nodes 2000 depth 40",
        "go mate 4611686018427387904",
        "go wtime 1000 btime 1000 winc 9223372036854775807",
        "go wtime -99999999999999999999 btime 5",
        "go btime 1000",
        "go movestogo 0 wtime 300",
        "go foo",
        "go searchmoves e2e4",
    };
    for (const char* go : goes) {
        const std::string output = transcript(Middlegame + "\n" + go + "\n");
        EXPECT_EQ(countOf(output, "\nbestmove "), 1) << go << output;
        EXPECT_TRUE(legalIn(Middlegame, bestMoveOf(output))) << go << output;
    }
}

TEST(HardInput, CommandsThatReplaceTheRootListEndAPendingAnalysis) {
    struct Case {
        const char* commands;
        const char* count;  // the perft total that must appear
    };
    const Case cases[] = {
        // Perft lists its moves where the root list was: "stop" must not
        // answer from them (it once played the king into the rook's file).
        {"position fen 3rk3/8/8/8/8/8/8/4K3 w - - 0 1\ngo infinite\ngo perft 1\nstop\n",
         "\nNodes searched: 3\n"},
        // A second "uci" reloads the start position and forgets the game:
        // the waiting analysis, its root list, the answer flags.
        {"position fen 8/P7/8/8/8/8/8/k1K5 w - - 0 1\ngo infinite\nuci\nstop\ngo perft 3\n",
         "\nNodes searched: 8902\n"},
    };
    for (const Case& c : cases) {
        const std::string output = transcript(c.commands);
        EXPECT_EQ(countOf(output, "\nbestmove "), 0) << c.commands << output;
        EXPECT_NE(output.find(c.count), std::string::npos) << c.commands << output;
    }
}

TEST(HardInput, AfterASecondUciAGoHasNoPosition) {
    const std::string output =
        transcript("position fen 8/P7/8/8/8/8/8/k1K5 w - - 0 1\nuci\ngo movetime 300\n", true);
    EXPECT_NE(output.find("\ninfo string go needs a position command first\n\nbestmove 0000\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(countOf(output, "\nbestmove "), 1) << output;
}

TEST(HardInput, ImpossibleCastlingRightsAreDroppedNotRefused) {
    struct Case {
        const char* position;
        const char* note;  // empty when nothing is dropped
        const char* count;
    };
    const Case cases[] = {
        // Without its rook on h1 the right K goes: 5 king moves and 10 rook
        // moves (7 up the a-file, the last taking, and 3 along the first rank).
        {"position fen r3k3/8/8/8/8/8/8/R3K3 w Kq - 0 1",
         "\ninfo string position fen: castling right 'K' needs the king and the rook on their "
         "home squares; dropped\n",
         "\nNodes searched: 15\n"},
        // Shredder letters for the corner rooks: both castlings of White
        // count (5 king moves, 19 rook moves, 2 castlings).
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", "", "\nNodes searched: 26\n"},
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - -1 99999999999999999999", "",
         "\nNodes searched: 26\n"},
    };
    for (const Case& c : cases) {
        const std::string output = transcript(std::string(c.position) + "\ngo perft 1\n");
        if (*c.note) {
            EXPECT_NE(output.find(c.note), std::string::npos) << c.position << output;
        }
        EXPECT_EQ(output.find("refused"), std::string::npos) << c.position << output;
        EXPECT_NE(output.find(c.count), std::string::npos) << c.position << output;
    }
    // Searched, the position with the lost right is the one played from.
    const std::string position = "position fen r3k3/8/8/8/8/8/8/4K3 w Qq - 0 1";
    const std::string output = transcript(position + "\ngo depth 3\n", true);
    EXPECT_TRUE(legalIn(position, bestMoveOf(output))) << output;
}

TEST(HardInput, EverySearchedBestMoveFollowsAFinalInfoLine) {
    struct Case {
        const char* commands;
        const char* head;   // how the line before "bestmove" begins
        const char* score;  // and the score it gives
        const char* move;   // the move, when only one is right
    };
    const Case cases[] = {
        // Every white move runs into a queen's mate at once.
        {"position fen 8/3q3k/8/1q6/5K2/7q/8/8 w - - 18 31\ngo depth 8\n", "info depth 4 seldepth ",
         " score mate -1 ", "f4e4"},
        // Iterations below 4 show nothing while they run, yet the answer
        // still comes with its depth and score.
        {"position startpos moves d2d4 g8f6\ngo depth 2\n", "info depth 2 seldepth ", " score cp ",
         ""},
        {"position startpos moves d2d4 g8f6\ngo depth 3\n", "info depth 3 seldepth ", " score cp ",
         ""},
    };
    for (const Case& c : cases) {
        const std::string output = transcript(c.commands, true);
        const std::string last = lineBeforeBestMove(output);
        EXPECT_TRUE(last.starts_with(c.head)) << c.commands << output;
        EXPECT_NE(last.find(c.score), std::string::npos) << c.commands << output;
        if (*c.move) {
            EXPECT_EQ(bestMoveOf(output), c.move) << output;
        }
    }
}

TEST(HardInput, HashOptionResizesAndTheEngineStillSearches) {
    const std::string position = "position startpos moves e2e4 c7c5 g1f3";
    const std::string output =
        transcript("setoption name hash value 16\n" + position + "\ngo depth 4\n", true);
    EXPECT_EQ(output.find("unknown option"), std::string::npos) << output;
    EXPECT_TRUE(legalIn(position, bestMoveOf(output))) << output;
}

}  // namespace
}  // namespace tarnwick::test
