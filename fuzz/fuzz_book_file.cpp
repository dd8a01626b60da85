// Arbitrary contents for the opening book (its index at start-up, then probes and the choice of a
// move): start-up refuses them with a message or reads tables the engine can play on.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnwick::fuzz::fuzzFileReader("Book/pelgrin.pgq", data, size);
    return 0;
}
