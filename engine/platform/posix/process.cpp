/*
 * Process-wide settings and direct writes to the standard error and output descriptors.
 */
#include "platform/process.h"

#include <unistd.h>

#include <csignal>
#include <string>

namespace tarnwick::platform {

void ignoreBrokenPipe() {
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
}

void showUserMessage(std::string_view text) {
    std::string line(text);
    line.push_back('\n');
    (void)!write(STDERR_FILENO, line.data(), line.size());
}

void writeStandardOutput(std::string_view bytes) {
    (void)!write(STDOUT_FILENO, bytes.data(), bytes.size());
}

}  // namespace tarnwick::platform
