#pragma once
// "uci": the engine introduces itself, does its whole start-up, then says
// "uciok", which ends the hand-shake.

#include "protocol/command.h"
#include "protocol/startup.h"

namespace tarnwick {

using StartUpFunction = StartUpResult (*)(Engine& engine);

// handleUci with the start-up given, so that its failure path can be tried.
// A failed start-up is reported as an "info string" line and ends the
// process with a failure status: without its tables the engine cannot play.
CommandResult answerUci(Engine& engine, platform::LineChannel& channel, StartUpFunction start);

}  // namespace tarnwick
