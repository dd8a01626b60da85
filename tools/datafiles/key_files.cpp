// Zobrist key values: a fixed seed per file keeps every build's keys, and so
// the engine's play, the same.

#include "byte_writer.h"
#include "generators.h"
#include "tarnwick/data_format.h"

namespace tarnwick::tools {

namespace {

// splitmix64: small, well spread in every bit, and fully determined by its seed.
class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

}  // namespace

FileImage keyFileImage(std::uint64_t seed) {
    SplitMix64 random(seed);
    ByteWriter out;
    for (int i = 0; i < format::KeyValuesPerFile; ++i) {
        out.i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(random.next() >> 32)));
    }
    return out.bytes();
}

}  // namespace tarnwick::tools
