#include "engine.h"
#include "platform/line_channel.h"
#include "platform/process.h"
#include "protocol/command_loop.h"

int main() {
    auto engine = tarnwick::makeEngine();
    // The book is on from the start; no option can turn it off.
    engine->protocol.ownBook = 1;
    tarnwick::platform::ignoreBrokenPipe();
    auto channel = tarnwick::platform::LineChannel::console();
    return tarnwick::runCommandLoop(*engine, channel);
}
