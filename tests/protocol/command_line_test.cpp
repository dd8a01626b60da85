// The words the engine is started with: --help and --version answer a
// person at a terminal, and a word it does not know stops it with a message
// instead of leaving it waiting for UCI input that will not come.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace tarnwick::test {
namespace {

EngineProcess::Ending runWith(const std::vector<std::string>& arguments) {
    EngineProcess process(engineUnderTest(), "", arguments);
    process.closeInput();
    return process.finish();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    const EngineProcess::Ending ending = runWith({"--version"});
    EXPECT_EQ(ending.exitStatus, 0);
    EXPECT_EQ(ending.output, std::string("tarnwick ") + TARNWICK_VERSION + "\n");
    EXPECT_EQ(ending.errors, "");
}

TEST(CommandLine, HelpSaysWhatItIsHowItIsUsedAndWhereItsFilesAre) {
    for (const char* ask : {"--help", "-h"}) {
        const EngineProcess::Ending ending = runWith({ask});
        EXPECT_EQ(ending.exitStatus, 0) << ask;
        EXPECT_EQ(ending.errors, "") << ask;
        const std::string& help = ending.output;
        for (const std::string& part :
             {std::string("Tarnwick ") + TARNWICK_VERSION, std::string("chess interface"),
              std::string("UCI"), std::string("standard input and output"),
              std::string("tarnwick bench [DEPTH]"), std::string("default 5"),
              std::string("--version"), std::string("the working directory"),
              std::string("databin/"), std::string("../share/tarnwick/"),
              std::string("../lib/tarnwick/")}) {
            EXPECT_TRUE(contains(help, part)) << ask << " lacks '" << part << "':\n" << help;
        }
        // Help for a person, not the start of a UCI session.
        EXPECT_FALSE(contains(help, "uciok")) << help;
        EXPECT_FALSE(contains(help, "id name")) << help;
    }
}

TEST(CommandLine, AnUnknownArgumentIsToldOnStandardErrorAndFails) {
    const struct {
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {{"--hlep"}, "--hlep"},       {{"-v"}, "-v"},           {{"uci"}, "uci"},
        {{"benchmark"}, "benchmark"}, {{"--help", "me"}, "me"}, {{"--version", "--help"}, "--help"},
    };
    for (const auto& c : cases) {
        const EngineProcess::Ending ending = runWith(c.arguments);
        EXPECT_EQ(ending.exitStatus, 2) << c.named;
        EXPECT_TRUE(contains(ending.errors, "unknown argument '" + c.named + "'"))
            << c.named << ":\n"
            << ending.errors;
        EXPECT_TRUE(contains(ending.errors, "--help")) << ending.errors;
        EXPECT_EQ(ending.output, "") << c.named;
    }
}

}  // namespace
}  // namespace tarnwick::test
