#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/engine_process.h"
#include "protocol/protocol_helpers.h"

namespace tarnwick::test {
namespace {

const std::string Commands =
    "uci\nisready\nucinewgame\nhello\nsetoption name OwnBook value true\nquit\n";

const std::string ExpectedReplies =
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
    "\noption name UCI_Elo type spin default 1800 min 800 max 1800\n"
    "\nuciok\n"
    "\nreadyok\n"  // isready; ucinewgame and setoption say nothing
    "\ninfo string unknown command 'hello'\n";

// Pieces of sizes 1, 2, 3, 5, 8, 13, 1, 2, ... so that commands and line ends
// fall across writes in many ways.
std::vector<std::string> oddPieces(const std::string& text) {
    const std::size_t sizes[] = {1, 2, 3, 5, 8, 13};
    std::vector<std::string> pieces;
    for (std::size_t at = 0, i = 0; at < text.size(); at += sizes[i++ % 6]) {
        pieces.push_back(text.substr(at, sizes[i % 6]));
    }
    return pieces;
}

std::string withCrLfAndBlankLines(const std::string& text) {
    std::string result = "\r\n";
    for (char c : text) result += c == '\n' ? std::string("\r\n\n") : std::string(1, c);
    return result;
}

TEST(UciTranscript, TranscriptDoesNotDependOnHowTheInputIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"one line per write",
         {"uci\n", "isready\n", "ucinewgame\n", "hello\n", "setoption name OwnBook value true\n",
          "quit\n"}},
        {"all in one write", {Commands}},
        {"odd pieces", oddPieces(Commands)},
        {"CR LF and blank lines", {withCrLfAndBlankLines(Commands)}},
    };
    for (const Case& c : cases) {
        EngineProcess engine;
        for (const std::string& piece : c.pieces) {
            engine.send(piece);
            // Lets most pieces arrive as reads of their own.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The input stays open: "quit" alone must end the engine.
        EngineProcess::Ending ending = engine.finish();
        EXPECT_EQ(ending.output, ExpectedReplies) << c.name;
        EXPECT_EQ(ending.exitStatus, 0) << c.name;
    }
}

// The README shows the hand-shake as an interface sees it: the indented block
// from "uci" to "uciok". It must stay what the engine writes.
TEST(UciTranscript, TheReadmeShowsTheEnginesHandShake) {
    std::ifstream readme(std::string(TARNWICK_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string shown;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "    uci") inside = true;
        if (!inside) continue;
        shown += line.substr(std::min<std::size_t>(4, line.size())) + "\n";
        if (line == "    uciok") break;
    }
    EngineProcess engine;
    engine.send("uci\nquit\n");
    std::string written = "uci\n";
    for (const std::string& line : linesOf(engine.finish().output)) written += line + "\n";
    EXPECT_EQ(shown, written);
}

// An option as the engine announces it or a document describes it; empty
// fields are those the option's type has none of.
struct OptionText {
    std::string type, defaultValue, min, max;
    bool operator==(const OptionText&) const = default;
};
using OptionTable = std::map<std::string, OptionText>;

std::ostream& operator<<(std::ostream& out, const OptionText& o) {
    return out << o.type << " default '" << o.defaultValue << "' range '" << o.min << "' to '"
               << o.max << "'";
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" `");
    const auto last = text.find_last_not_of(" `");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "2 to 512" into its two ends; nothing for an empty range.
void readRange(const std::string& range, OptionText& option) {
    const auto to = range.find(" to ");
    if (to == std::string::npos) return;
    option.min = trimmed(range.substr(0, to));
    option.max = trimmed(range.substr(to + 4));
}

// "option name <name> type <type> [default <value>] [min <m> max <M>]", the
// name possibly of several words.
OptionTable announcedOptions(const std::string& output) {
    OptionTable table;
    for (const std::string& line : linesOf(output)) {
        const std::string prefix = "option name ";
        const auto type = line.find(" type ");
        if (line.rfind(prefix, 0) != 0 || type == std::string::npos) continue;
        std::istringstream rest(line.substr(type + 6));
        OptionText option;
        rest >> option.type;
        for (std::string word; rest >> word;) {
            if (word == "default") rest >> option.defaultValue;
            if (word == "min") rest >> option.min;
            if (word == "max") rest >> option.max;
        }
        table[line.substr(prefix.size(), type - prefix.size())] = option;
    }
    return table;
}

// The rows "| `Name` | type | default | min to max | what it does |" of the
// README's Options section.
OptionTable readmeOptions(std::istream& readme) {
    OptionTable table;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) inside = line == "## Options";
        if (!inside || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trimmed(cell));
        if (cells.size() < 4) continue;
        OptionText option{cells[1], cells[2], "", ""};
        readRange(cells[3], option);
        table[cells[0]] = option;
    }
    return table;
}

// The entries of the manual page's UCI OPTIONS section: ".TP", ".B Name", then a line
// "(type[, min to max][, default value]) what it does".
OptionTable manualOptions(std::istream& manual) {
    OptionTable table;
    bool inside = false;
    std::string name, previous, line;
    for (; std::getline(manual, line); previous = line) {
        if (line.rfind(".SH ", 0) == 0) inside = line == ".SH UCI OPTIONS";
        if (!inside) continue;
        if (previous == ".TP" && line.rfind(".B ", 0) == 0) {
            name = line.substr(3);
        } else if (!name.empty() && line.rfind("(", 0) == 0) {
            OptionText option;
            std::istringstream fields(line.substr(1, line.find(')') - 1));
            for (std::string field; std::getline(fields, field, ',');) {
                field = trimmed(field);
                if (option.type.empty()) {
                    option.type = field;
                } else if (field.rfind("default ", 0) == 0) {
                    option.defaultValue = field.substr(8);
                } else {
                    readRange(field, option);
                }
            }
            table[name] = option;
            name.clear();
        }
    }
    return table;
}

// Each option the engine announces, with its type, default and range, is the
// one the README's table and the manual page describe, and they describe no
// other.
TEST(UciTranscript, TheReadmeAndTheManualTableTheOptionsTheEngineAnnounces) {
    EngineProcess engine;
    engine.send("uci\nquit\n");
    const OptionTable announced = announcedOptions(engine.finish().output);
    ASSERT_GE(announced.size(), 9u);

    std::ifstream readme(std::string(TARNWICK_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    EXPECT_EQ(readmeOptions(readme), announced) << "the README's Options table";

    std::ifstream manual(std::string(TARNWICK_SOURCE_DIR) + "/docs/tarnwick.6");
    ASSERT_TRUE(manual) << "docs/tarnwick.6 not found";
    EXPECT_EQ(manualOptions(manual), announced) << "the manual page's UCI OPTIONS";
}

TEST(UciTranscript, EndOfInputEndsTheEngineNormally) {
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {{"", ""}, {"isready\n", "\nreadyok\n"}, {"isready", "\nreadyok\n"}};
    for (const Case& c : cases) {
        EngineProcess engine;
        engine.send(c.input);
        engine.closeInput();
        EngineProcess::Ending ending = engine.finish();
        EXPECT_EQ(ending.output, c.output) << c.input;
        EXPECT_EQ(ending.exitStatus, 0) << c.input;
    }
}

TEST(TimingTranscript, IdleEngineUsesNoProcessorTime) {
    EngineProcess engine;
    engine.send("isready\n");
    ASSERT_EQ(engine.readUntil("readyok"), "\nreadyok\n");
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const auto idle = std::chrono::seconds(2);
    long before = engine.cpuTicks();
    std::this_thread::sleep_for(idle);
    long used = engine.cpuTicks() - before;
    // Waiting in poll costs nothing; a loop that spins while waiting would
    // use far more than a fiftieth of a second even on a busy machine.
    EXPECT_LE(used, ticksPerSecond / 50);
    engine.send("quit\n");
    EXPECT_EQ(engine.finish().exitStatus, 0);
}

}  // namespace
}  // namespace tarnwick::test
