#include "protocol/uci_command.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/process.h"
#include "search/search_threads.h"
#include "search/strength_level.h"

namespace tarnwick {

namespace {

// Name, author and the options, each of which the engine acts on.
constexpr std::array<std::string_view, 10> Introduction{
    "id name Tarnwick1b",
    "id author Ostrell",
    "option name OwnBook type check default true",
    "option name Hash type spin default 2 min 2 max 512",
    "option name Threads type spin default 1 min 1 max 256",
    "option name MultiPV type spin default 1 min 1 max 125",
    "option name Ponder type check default false",
    "option name Clear Hash type button",
    "option name Move Overhead type spin default 30 min 0 max 5000",
    "option name UCI_AnalyseMode type check default false",
};

static_assert(MostSearchThreads == 256, "the Threads option line names the most threads");

constexpr std::string_view UciOk = "uciok";

// The strength a person can play against; the Elo range is the one that
// games calibrated.
void writeStrengthOptions(platform::LineChannel& channel) {
    channel.writeLine("option name UCI_LimitStrength type check default false");
    std::string elo = "option name UCI_Elo type spin default ";
    elo.append(std::to_string(FullStrengthElo)).append(" min ");
    elo.append(std::to_string(WeakestLevelElo)).append(" max ");
    elo.append(std::to_string(FullStrengthElo));
    channel.writeLine(elo);
}

}  // namespace

// An interface takes "uciok" as the end of the hand-shake and sends its
// options and first position at once, so it comes once, after the start-up
// work (well under a second) has filled the tables.
CommandResult answerUci(Engine& engine, platform::LineChannel& channel, StartUpFunction start) {
    for (std::string_view line : Introduction) channel.writeLine(line);
    writeStrengthOptions(channel);
    StartUpResult started = start(engine);
    if (!started.ok) {
        // A person starting the engine by hand, or reading an interface's
        // log of standard error, sees it too.
        channel.writeLine("info string " + started.message);
        platform::showUserMessage(started.message);
        return endProcessWith(EXIT_FAILURE);
    }
    for (const std::string& note : started.notes) channel.writeLine("info string " + note);
    channel.writeLine(UciOk);
    return KeepReading;
}

CommandResult handleUci(Engine& engine, std::string_view, platform::LineChannel& channel) {
    return answerUci(engine, channel, startUp);
}

}  // namespace tarnwick
