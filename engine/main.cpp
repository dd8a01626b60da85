#include "engine.h"
#include "integrity/build_record.h"
#include "platform/line_channel.h"
#include "platform/process.h"
#include "protocol/command_line.h"
#include "protocol/command_loop.h"

int main(int argc, char** argv) {
    // Start-up compares every library and file with what this build made.
    tarnwick::setBuildRecord(&tarnwick::engineBuildRecord());
    auto engine = tarnwick::makeEngine();
    // The book is on from the start; no option can turn it off.
    engine->protocol.ownBook = 1;
    tarnwick::platform::ignoreBrokenPipe();
    auto channel = tarnwick::platform::LineChannel::console();
    // "tarnwick bench [depth]", --help and --version answer and exit,
    // without the protocol.
    const auto words = tarnwick::commandLineWords(argc, argv);
    if (const auto status = tarnwick::answerCommandLine(*engine, words, channel)) return *status;
    return tarnwick::runCommandLoop(*engine, channel);
}
