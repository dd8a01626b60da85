// An engine whose data or key files are missing or cut short must say which
// file and end with a failure status, instead of playing on empty tables.
// Each copy runs in an empty working directory of its own, so it can only find
// its files beside itself: whatever folder the tests run from, no real data
// file stands in for a missing one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

struct BrokenFile {
    const char* leftOut;
    const char* cut;
    const char* named;  // the file the message must name
};

TEST(MissingFiles, UciNamesTheFileAndEndsWithAFailure) {
    const BrokenFile cases[] = {
        {"databin/Starboard.bin", "", "Starboard.bin"},
        {"databin/Transkqv.bin", "", "Transkqv.bin"},
        {"databin/Double.vec", "", "Double.vec"},
        {"mirvelkey1.mvk", "", "mirvelkey1.mvk"},
        {"mirvelkey2.mvk", "", "mirvelkey2.mvk"},
        {"", "databin/Starboard.bin", "Starboard.bin"},
        {"", "databin/Transkqv.bin", "Transkqv.bin"},
        {"", "databin/Double.vec", "Double.vec"},
        {"", "mirvelkey2.mvk", "mirvelkey2.mvk"},
    };
    for (const BrokenFile& c : cases) {
        TemporaryFolder folder;
        TemporaryFolder elsewhere;
        EngineProcess engine(engineCopy(folder, c.leftOut, c.cut), elsewhere.path());
        engine.send("uci\nisready\n");
        engine.closeInput();
        const EngineProcess::Ending end = engine.finish();
        const std::string where = std::string("missing '") + c.leftOut + "', cut '" + c.cut + "'";
        EXPECT_NE(end.output.find("\ninfo string "), std::string::npos) << where << end.output;
        EXPECT_NE(end.output.find(c.named), std::string::npos) << where << end.output;
        EXPECT_EQ(end.output.find("readyok"), std::string::npos) << where << end.output;
        ASSERT_TRUE(end.exitStatus.has_value()) << where;
        EXPECT_NE(*end.exitStatus, 0) << where;
    }
}

// The copy itself is sound: with every file in place beside it, and none in
// its working directory, it starts and answers.
TEST(MissingFiles, ACompleteCopyStartsNormally) {
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    EngineProcess engine(engineCopy(folder, "", ""), elsewhere.path());
    engine.send("uci\nisready\nquit\n");
    engine.closeInput();
    const EngineProcess::Ending end = engine.finish();
    EXPECT_NE(end.output.find("\nuciok\n\nreadyok\n"), std::string::npos) << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
