#pragma once
// The engine's main routine: read a line, dispatch it by its command word,
// answer on the same channel, until "quit", a fatal command or end of input.

#include <array>
#include <string_view>

#include "protocol/command.h"

namespace tarnwick {

struct CommandEntry {
    std::string_view word;
    CommandHandler handler;
    // The command reads the board or the tables, which exist only once "uci"
    // has run; before that it is refused with an "info string".
    bool needsTables;
};

// A line is the command named by its whole first word, case-sensitively:
// "isreadyx" or "gox" is no command. Lines that match none go to
// handleUnknown.
inline constexpr std::array<CommandEntry, 13> CommandTable{{
    {"stop", handleStop, true},
    {"position", handlePosition, true},
    {"go", handleGo, true},
    {"setoption", handleSetOption, false},
    {"quit", handleQuit, false},
    {"isready", handleIsReady, false},
    {"ponderhit", handlePonderHit, false},
    {"xboard", handleSilently, false},
    {"debug", handleSilently, false},
    {"register", handleSilently, false},
    {"ucinewgame", handleUciNewGame, false},
    {"uci", handleUci, false},
    {"bench", handleBench, true},
}};

// Dispatches one line; the handler sees it as commandText makes it.
CommandResult dispatchLine(Engine& engine, std::string_view line, platform::LineChannel& channel);

// Runs until the process should end and returns its exit status: 0 after
// "quit" or at end of input.
int runCommandLoop(Engine& engine, platform::LineChannel& channel);

}  // namespace tarnwick
