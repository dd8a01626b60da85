#include "protocol/command.h"

namespace tarnwick {

CommandResult handlePosition(Engine& engine, std::string_view, platform::LineChannel&) {
    // Whatever was answered belonged to the previous position.
    engine.protocol.moveAnswered = false;
    engine.pos.sideToMove = 1;
    // Placeholder until the game is rebuilt from the line's moves and the
    // root prepared here.
    return KeepReading;
}

}  // namespace tarnwick
