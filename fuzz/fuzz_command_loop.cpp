// The command loop of a fresh engine fed arbitrary bytes: any mix of
// commands, blanks, CR and LF, NUL bytes and overlong lines, commands before
// "uci" included. Whatever it reads, the engine must neither crash nor read
// outside an array, and once its tables are loaded the game position's
// running state must match its board.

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
    Engine& engine = fuzz::freshEngine();
    fuzz::runCommands(engine, input);
    if (engine.protocol.tablesReady) fuzz::checkRootConsistency(engine, input);
    return 0;
}
