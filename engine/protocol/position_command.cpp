#include "protocol/command.h"
#include "protocol/position_reader.h"

namespace tarnwick {

CommandResult handlePosition(Engine& engine, std::string_view line,
                             platform::LineChannel& channel) {
    // Whatever was answered belonged to the previous position.
    engine.protocol.moveAnswered = false;
    for (const std::string& message : setUpGamePosition(engine, line)) channel.writeLine(message);
    return KeepReading;
}

}  // namespace tarnwick
