#include "protocol/command.h"

namespace tarnwick {

CommandResult handleStop(Engine& engine, std::string_view, platform::LineChannel&) {
    // The move for this position was announced already; the interface's stop
    // after it needs no second answer.
    if (engine.protocol.moveAnswered) {
        engine.protocol.moveAnswered = false;
        return KeepReading;
    }
    // Placeholder until the root's best move is played and announced here.
    return KeepReading;
}

}  // namespace tarnwick
