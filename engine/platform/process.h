#pragma once
// Process-wide settings and the one message that goes to the user rather than
// to the chess interface.

#include <string_view>

namespace tarnwick::platform {

// A write to an interface that has closed its end must fail quietly instead
// of killing the engine; end of input then ends the process normally.
void ignoreBrokenPipe();

// Shows `text` to the user: there is no window, so it goes to standard error.
void showUserMessage(std::string_view text);

}  // namespace tarnwick::platform
