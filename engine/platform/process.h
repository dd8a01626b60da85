#pragma once
// Process-wide settings and the messages that go to the user rather than to
// the chess interface.

#include <string_view>

namespace tarnwick::platform {

// A write to an interface that has closed its end must fail quietly instead
// of killing the engine; end of input then ends the process normally.
void ignoreBrokenPipe();

// Shows `text` to the user. There is no window (a dialog box would hang a
// headless engine under an interface), so it goes to standard error.
void showUserMessage(std::string_view text);

// Writes `bytes` to standard output at once, unframed and unbuffered; for the
// last words of a process that cannot go on.
void writeStandardOutput(std::string_view bytes);

}  // namespace tarnwick::platform
