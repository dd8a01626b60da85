// Arbitrary contents for the translation file (square, order, pawn and phase tables): start-up
// refuses them with a message or reads tables the engine can play on.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnwick::fuzz::fuzzFileReader("databin/Transkqv.bin", data, size);
    return 0;
}
