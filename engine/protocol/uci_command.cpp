#include "protocol/uci_command.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarnwick {

namespace {

// Name, author and the two options. Hash is announced for the interface's
// sake; the table size is fixed and the value is never read.
constexpr std::array<std::string_view, 4> Introduction{
    "id name Tarnwick1b",
    "id author Ostrell",
    "option name OwnBook type check default true",
    "option name Hash type spin default 2 min 2 max 512",
};

constexpr std::string_view UciOk = "uciok";

}  // namespace

CommandResult answerUci(Engine& engine, platform::LineChannel& channel, StartUpFunction start) {
    for (std::string_view line : Introduction) channel.writeLine(line);
    channel.writeLine(UciOk);
    StartUpResult started = start(engine);
    if (!started.ok) {
        channel.writeLine("info string " + started.message);
        return endProcessWith(EXIT_FAILURE);
    }
    channel.writeLine(UciOk);
    return KeepReading;
}

CommandResult handleUci(Engine& engine, std::string_view, platform::LineChannel& channel) {
    return answerUci(engine, channel, startUp);
}

}  // namespace tarnwick
