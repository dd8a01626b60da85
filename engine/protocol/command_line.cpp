/*
 * Turns the words after the program name into an exit status, or into nothing when a UCI session
 * should run. "bench" takes any words after it and rejoins them with single blanks for the bench
 * runner. "--help"/"-h" and "--version" are answered only when they stand alone. Every other start
 * is reported as an unknown argument with the usage status.
 */
#include "protocol/command_line.h"

#include <cstdlib>
#include <string_view>

#include "platform/library_binder.h"
#include "platform/process.h"
#include "protocol/command.h"
#include "search/bench.h"
#include "search/root_iteration.h"
#include "tarnwick/data_path.h"

namespace tarnwick {

namespace {

// Misuse of the command line, as the usual convention numbers it.
constexpr int UsageError = 2;

// The depth range comes from the same constants that the bench's depth check uses. The library
// name is the platform's file name pattern shown with a placeholder.
std::string helpText() {
    const std::string depths = std::to_string(FirstIterationDepth) + " to " +
                               std::to_string(LastIterationDepth) + ", default " +
                               std::to_string(BenchDepth);
    std::string text =
        "Tarnwick " + std::string(engineVersion()) +
        ", a chess engine for the UCI protocol.\n"
        "\n"
        "It has no window: a chess interface starts it and talks to it in UCI over\n"
        "standard input and output. Add it to an interface as a UCI engine, or start\n"
        "it by hand and type \"uci\", then \"quit\".\n"
        "\n"
        "Usage:\n"
        "  tarnwick                 speak UCI on standard input and output\n";
    text += "  tarnwick bench [DEPTH]   search the bench positions to DEPTH (" + depths + "),\n";
    text +=
        "                           print the nodes searched and exit\n"
        "  tarnwick --help          this text\n"
        "  tarnwick --version       the version\n"
        "\n"
        "Files:\n";
    text += "  the libraries (" + platform::libraryFileName("NAME") +
            "): beside the executable, else in\n";
    text += "    " + executableFolder() + InstalledLibraryFolder + "\n";
    text += "  the data, key and book files (databin/, Book/, *.mvk), each in the first of:\n";
    for (const std::string& folder : DataFolders::standard().folders) {
        // An empty entry in the standard data folders means the working directory.
        text += "    " + (folder.empty() ? std::string("the working directory") : folder) + "\n";
    }
    return text;
}

}  // namespace

const char* engineVersion() {
    return TARNWICK_VERSION;
}

std::vector<std::string> commandLineWords(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    return words;
}

std::optional<int> answerCommandLine(Engine& engine, const std::vector<std::string>& words,
                                     platform::LineChannel& channel) {
    if (words.empty()) return std::nullopt;
    const std::string& first = words.front();
    if (first == "bench") {
        std::string line;
        // The words are rejoined with single blanks, so {"bench", "12"} becomes "bench 12" and the
        // bench parses the depth from it.
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        return runBenchFromCommandLine(engine, line, channel);
    }
    const bool asksForHelp = first == "--help" || first == "-h";
    const bool asksForVersion = first == "--version";
    if (words.size() == 1 && asksForHelp) {
        platform::writeStandardOutput(helpText());
        return EXIT_SUCCESS;
    }
    if (words.size() == 1 && asksForVersion) {
        platform::writeStandardOutput("tarnwick " + std::string(engineVersion()) + "\n");
        return EXIT_SUCCESS;
    }
    // Those two take nothing after them: then the word after is the one not
    // understood.
    const std::string& unknown = asksForHelp || asksForVersion ? words[1] : first;
    platform::showUserMessage("tarnwick: unknown argument '" + unknown +
                              "'; a chess interface starts it without arguments, and "
                              "'tarnwick --help' tells what it takes");
    return UsageError;
}

}  // namespace tarnwick
