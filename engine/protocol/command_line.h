#pragma once
// The words the engine is started with. A chess interface starts it with
// none and then talks UCI; a person may ask what it is (--help), which
// version it is (--version), or run the bench and see the signature.

#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/line_channel.h"

namespace tarnwick {

// The words after the program name.
std::vector<std::string> commandLineWords(int argc, char** argv);

// Answers `words` and returns the process's exit status, or nothing when
// there are none and the command loop should run. A word the engine does not
// know is told on standard error and ends the process with status 2, so that
// a mistyped option is not taken for a UCI session waiting for input.
std::optional<int> answerCommandLine(Engine& engine, const std::vector<std::string>& words,
                                     platform::LineChannel& channel);

// The version that the build gives the engine, as --version prints it.
const char* engineVersion();

}  // namespace tarnwick
