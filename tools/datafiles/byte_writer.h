#pragma once
// Builds a file image of little-endian integers, region by region.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarnwick::tools {

class ByteWriter {
  public:
    void i16(int value) {
        auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }

    void i32(std::int32_t value) {
        auto v = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
        }
    }

    void pair(int index, int value) {
        i16(index);
        i16(value);
    }

    // Zero-fills up to `offset`, where the next region starts. Writing past
    // a region's start would shift everything after it, so that is an error.
    void padTo(int offset) {
        if (static_cast<int>(bytes_.size()) > offset) {
            throw std::logic_error("region overlaps the next one");
        }
        bytes_.resize(static_cast<std::size_t>(offset), 0);
    }

    int size() const { return static_cast<int>(bytes_.size()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tarnwick::tools
