#pragma once
// The shape of a command handler, and the handlers the command loop
// dispatches to. A handler receives the whole line, so it can read the
// arguments that follow its command word.

#include <string_view>

#include "engine.h"
#include "platform/line_channel.h"

namespace tarnwick {

// After a command the loop either reads on or ends the process with a status.
struct CommandResult {
    bool endProcess = false;
    int exitStatus = 0;
};

inline constexpr CommandResult KeepReading{};
constexpr CommandResult endProcessWith(int status) {
    return {true, status};
}

using CommandHandler = CommandResult (*)(Engine& engine, std::string_view line,
                                         platform::LineChannel& channel);

CommandResult handleStop(Engine& engine, std::string_view line, platform::LineChannel& channel);
CommandResult handlePosition(Engine& engine, std::string_view line, platform::LineChannel& channel);
CommandResult handleGo(Engine& engine, std::string_view line, platform::LineChannel& channel);
CommandResult handleSetOption(Engine& engine, std::string_view line,
                              platform::LineChannel& channel);
CommandResult handleQuit(Engine& engine, std::string_view line, platform::LineChannel& channel);
CommandResult handleIsReady(Engine& engine, std::string_view line, platform::LineChannel& channel);
// "ponderhit": the move pondered on was played. A pondering search takes it
// itself; this answers a "go ponder" whose search had already ended.
CommandResult handlePonderHit(Engine& engine, std::string_view line,
                              platform::LineChannel& channel);
// "xboard", "debug" and "register": recognised, and nothing to do.
CommandResult handleSilently(Engine& engine, std::string_view line, platform::LineChannel& channel);
CommandResult handleUciNewGame(Engine& engine, std::string_view line,
                               platform::LineChannel& channel);
CommandResult handleUci(Engine& engine, std::string_view line, platform::LineChannel& channel);
// "bench [depth]": fixed-depth searches of the bench positions from fresh
// tables, with nodes, time and speed per position and in total.
CommandResult handleBench(Engine& engine, std::string_view line, platform::LineChannel& channel);
// "tarnwick bench [depth]" from the command line, for test harnesses: the
// start-up, the bench's lines, and the exit status (1 when the start-up
// fails or the depth is refused). `line` holds the words after the program.
int runBenchFromCommandLine(Engine& engine, std::string_view line, platform::LineChannel& channel);
// Anything that is no command: named in an info string (an empty line aside).
CommandResult handleUnknown(Engine& engine, std::string_view line, platform::LineChannel& channel);

}  // namespace tarnwick
