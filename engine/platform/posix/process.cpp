#include "platform/process.h"

#include <csignal>

namespace tarnwick::platform {

void ignoreBrokenPipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace tarnwick::platform
