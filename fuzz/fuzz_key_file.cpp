// Arbitrary contents for the first key file (the second stays the real one, and is read by the same
// code): start-up refuses them with a message or reads tables the engine can play on.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnwick::fuzz::fuzzFileReader("mirvelkey1.mvk", data, size);
    return 0;
}
