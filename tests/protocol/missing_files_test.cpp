// An engine whose data or key files are missing or cut short must say which
// file and end with a failure status, instead of playing on empty tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

namespace fs = std::filesystem;

const char* const DataFiles[] = {"databin/Starboard.bin", "databin/Transkqv.bin",
                                 "databin/Double.vec", "mirvelkey1.mvk", "mirvelkey2.mvk"};

// A copy of the engine and its libraries in a folder of its own, with every
// data file except `left out` and with `cut` shortened to a few bytes.
std::string engineCopy(const TemporaryFolder& folder, const std::string& leftOut,
                       const std::string& cut) {
    for (const auto& entry : fs::directory_iterator(TARNWICK_OUTPUT_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == "tarnwick" || (name.starts_with("lib") && name.ends_with(".so"))) {
            fs::copy_file(entry.path(), folder.path() + name);
        }
    }
    for (const std::string file : DataFiles) {
        if (file == leftOut) continue;
        std::vector<std::uint8_t> bytes = readFileBytes(outputFile(file));
        if (file == cut) bytes.resize(10);
        folder.write(file, bytes);
    }
    fs::permissions(folder.path() + "tarnwick", fs::perms::owner_all);
    return folder.path() + "tarnwick";
}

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
        EngineProcess engine(engineCopy(folder, c.leftOut, c.cut));
        engine.send("uci\nisready\n");
        const EngineProcess::Ending end = engine.finish();
        const std::string where = std::string("missing '") + c.leftOut + "', cut '" + c.cut + "'";
        EXPECT_NE(end.output.find("\ninfo string "), std::string::npos) << where << end.output;
        EXPECT_NE(end.output.find(c.named), std::string::npos) << where << end.output;
        EXPECT_EQ(end.output.find("readyok"), std::string::npos) << where << end.output;
        ASSERT_TRUE(end.exitStatus.has_value()) << where;
        EXPECT_NE(*end.exitStatus, 0) << where;
    }
}

// The copy itself is sound: with every file in place it starts and answers.
TEST(MissingFiles, ACompleteCopyStartsNormally) {
    TemporaryFolder folder;
    EngineProcess engine(engineCopy(folder, "", ""));
    engine.send("uci\nisready\nquit\n");
    const EngineProcess::Ending end = engine.finish();
    EXPECT_NE(end.output.find("\nuciok\n\nuciok\n\nreadyok\n"), std::string::npos) << end.output;
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
