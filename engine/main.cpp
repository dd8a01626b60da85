#include <string>

#include "engine.h"
#include "platform/line_channel.h"
#include "platform/process.h"
#include "protocol/command.h"
#include "protocol/command_loop.h"

namespace {

// The words after the program name, as one command line.
std::string commandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    auto engine = tarnwick::makeEngine();
    // The book is on from the start; no option can turn it off.
    engine->protocol.ownBook = 1;
    tarnwick::platform::ignoreBrokenPipe();
    auto channel = tarnwick::platform::LineChannel::console();
    const std::string line = commandLine(argc, argv);
    // "tarnwick bench [depth]" runs the bench and exits, without the protocol.
    if (line == "bench" || line.starts_with("bench ")) {
        return tarnwick::runBenchFromCommandLine(*engine, line, channel);
    }
    return tarnwick::runCommandLoop(*engine, channel);
}
