// The engine with no book, an empty one or a damaged one starts and answers
// as usual, saying so once before "uciok": it plays without the book,
// searching where the book would have answered at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"
#include "support/test_support.h"
#include "tarnwick/book_format.h"

namespace tarnwick::test {
namespace {

TEST(BookFiles, NoEmptyOrDamagedBookIsReportedAndPlayedWithout) {
    struct Case {
        const char* what;
        bool present;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> noise;
    for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<std::uint8_t>(i * 37 + i / 7));
    const Case cases[] = {
        {"no book", false, {}},
        {"an empty book", true, {}},
        {"a header and half a record", true, std::vector<std::uint8_t>(26, 0x40)},
        {"noise", true, noise},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const std::string engine = engineCopy(folder);
        if (c.present) folder.write(book::BookFile, c.bytes);
        EngineProcess process(engine);
        process.send("uci\nposition startpos moves e2e4\nisready\n");
        const std::string started = process.readUntil("readyok");
        EXPECT_NE(started.find("\nuciok\n\nreadyok\n"), std::string::npos) << c.what;
        const std::size_t note = started.find("\ninfo string ");
        EXPECT_LT(note, started.find("\nuciok\n")) << c.what << started;
        EXPECT_NE(started.find("pelgrin.pgq", note), std::string::npos) << c.what << started;
        EXPECT_NE(started.find("playing without the book", note), std::string::npos)
            << c.what << started;
        // A book move would come at once; the search takes the whole half second.
        const auto start = Clock::now();
        process.send("go movetime 500\n");
        const std::string best = lineWith(process, "bestmove ");
        EXPECT_GE(secondsSince(start), 0.45) << c.what;
        EXPECT_TRUE(legalLine("position startpos", "e2e4 " + answeredMoves(best)))
            << c.what << best;
        process.send("quit\n");
        const EngineProcess::Ending end = process.finish();
        EXPECT_EQ(end.output.find("info string", end.output.find("\nuciok\n")), std::string::npos)
            << c.what << end.output;
        EXPECT_EQ(end.exitStatus, 0) << c.what;
    }
}

}  // namespace
}  // namespace tarnwick::test
