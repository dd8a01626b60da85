#include "protocol/command_loop.h"

#include <string>

#include "protocol/channel_link.h"
#include "protocol/command_text.h"
#include "protocol/go_command.h"

namespace tarnwick {

namespace {

// Lends the channel to the engine for as long as the loop runs, and to the
// search the link over it.
class ChannelInstalled {
  public:
    ChannelInstalled(Engine& engine, platform::LineChannel& channel)
        : engine_(engine), link_(channel) {
        engine_.protocol.channel = &channel;
        engine_.search.interface = &link_;
    }
    ~ChannelInstalled() {
        engine_.search.interface = nullptr;
        engine_.protocol.channel = nullptr;
    }
    ChannelInstalled(const ChannelInstalled&) = delete;
    ChannelInstalled& operator=(const ChannelInstalled&) = delete;

  private:
    Engine& engine_;
    ChannelLink link_;
};

}  // namespace

CommandResult dispatchLine(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    const std::string text = commandText(line);
    const std::string_view word = commandWord(text);
    for (const CommandEntry& command : CommandTable) {
        if (word != command.word) continue;
        // Tables that "uci" has not filled yet would send ray walks off the
        // board and counts out of their arrays.
        if (command.needsTables && !engine.protocol.tablesReady) {
            channel.writeLine("info string uci must come first: " + std::string(command.word) +
                              " needs the tables that uci loads");
            return KeepReading;
        }
        return command.handler(engine, text, channel);
    }
    return handleUnknown(engine, text, channel);
}

int runCommandLoop(Engine& engine, platform::LineChannel& channel) {
    ChannelInstalled installed(engine, channel);
    // Waiting happens inside readLine, in poll: an idle engine burns no time.
    while (auto line = channel.readLine()) {
        const bool analysing = analysisWaiting(engine.protocol);
        engine.protocol.commandSeconds = channel.lastLineArrival();
        CommandResult result = dispatchLine(engine, *line, channel);
        engine.protocol.commandSeconds = 0;
        if (result.endProcess) return result.exitStatus;
        // Only a command that came while an analysis waited takes it up
        // again: the "go" that started one whose search ended by itself (a
        // level's node budget, a mate) does not start it anew.
        if (analysing) resumeAnalysis(engine, channel);
    }
    return 0;
}

}  // namespace tarnwick
