#pragma once
// An array indexed Lo..Hi (Lo may be negative), as the engine's tables are
// declared. The primitives receive zero(), the address of element 0, and
// index from there, so the storage must be one contiguous block.

#include <array>
#include <cassert>
#include <cstddef>

namespace tarnwick {

template <typename T, long Lo, long Hi>
class OffsetArray {
    static_assert(Lo <= 0 && 0 <= Hi, "element 0 must exist: primitives address it");

  public:
    static constexpr long lo = Lo;
    static constexpr long hi = Hi;
    static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](long i) {
        assert(Lo <= i && i <= Hi);
        return cells_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](long i) const {
        assert(Lo <= i && i <= Hi);
        return cells_[static_cast<std::size_t>(i - Lo)];
    }

    T* zero() { return cells_.data() - Lo; }
    const T* zero() const { return cells_.data() - Lo; }
    T* at(long i) { return &(*this)[i]; }

    void fill(const T& v) { cells_.fill(v); }
    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

    friend bool operator==(const OffsetArray&, const OffsetArray&) = default;

  private:
    std::array<T, count> cells_{};
};

}  // namespace tarnwick
