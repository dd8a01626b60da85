#pragma once
// "go perft <depth>": the move-tree count of the game position, one line per
// root move and the total, as test tools expect it.

#include <string_view>

#include "engine.h"
#include "platform/line_channel.h"

namespace tarnwick {

void runPerftCommand(Engine& engine, std::string_view line, platform::LineChannel& channel);

}  // namespace tarnwick
