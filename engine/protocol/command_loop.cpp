#include "protocol/command_loop.h"

namespace tarnwick {

namespace {

// Lends the channel to the engine for as long as the loop runs.
class ChannelInstalled {
  public:
    ChannelInstalled(Engine& engine, platform::LineChannel& channel) : engine_(engine) {
        engine_.protocol.channel = &channel;
    }
    ~ChannelInstalled() { engine_.protocol.channel = nullptr; }
    ChannelInstalled(const ChannelInstalled&) = delete;
    ChannelInstalled& operator=(const ChannelInstalled&) = delete;

  private:
    Engine& engine_;
};

}  // namespace

CommandResult dispatchLine(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    for (const CommandEntry& command : CommandTable) {
        if (line.starts_with(command.prefix)) return command.handler(engine, line, channel);
    }
    return handleUnknown(engine, line, channel);
}

int runCommandLoop(Engine& engine, platform::LineChannel& channel) {
    ChannelInstalled installed(engine, channel);
    // Waiting happens inside readLine, in poll: an idle engine burns no time.
    while (auto line = channel.readLine()) {
        CommandResult result = dispatchLine(engine, *line, channel);
        if (result.endProcess) return result.exitStatus;
    }
    return 0;
}

}  // namespace tarnwick
