// The command loop of an engine that has run "uci", fed arbitrary bytes: the
// state in which interfaces talk to it. Searches, perft counts and analysis
// end at their first peek at the input, which always waits, so every input
// runs in milliseconds. The engine must neither crash nor read outside an
// array, and the game position's running state must match its board.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnwick;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (size > fuzz::ScriptedChannel::MaxInput || !fuzz::boundedWork(input)) {
        return -1;
    }
    Engine& engine = fuzz::engineAfterUci();
    fuzz::runCommands(engine, input);
    if (engine.protocol.tablesReady) fuzz::checkRootConsistency(engine, input);
    return 0;
}
