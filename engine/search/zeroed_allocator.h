#pragma once
// An allocator for the large tables: their memory comes from calloc, which
// for a large block maps pages that the system hands out zeroed and only
// touches when they are first written. A table of hundreds of megabytes is
// then ready at once, and holds only what the search has written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace tarnwick {

template <typename T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if constexpr (alignof(T) <= alignof(std::max_align_t)) {
            void* memory = std::calloc(n, sizeof(T));
            if (memory == nullptr) throw std::bad_alloc();
            return static_cast<T*>(memory);
        } else {
            // calloc aligns for the fundamental types only: an entry aligned
            // to a cache-line share starts at an offset into the block, whose
            // own address is kept just before it for deallocate.
            constexpr std::size_t Extra = alignof(T) + sizeof(void*);
            if (n > (SIZE_MAX - Extra) / sizeof(T)) throw std::bad_alloc();
            void* block = std::calloc(1, n * sizeof(T) + Extra);
            if (block == nullptr) throw std::bad_alloc();
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
            const std::uintptr_t aligned = (first + alignof(T) - 1) & ~(alignof(T) - 1);
            reinterpret_cast<void**>(aligned)[-1] = block;
            return reinterpret_cast<T*>(aligned);
        }
    }
    void deallocate(T* memory, std::size_t) noexcept {
        if constexpr (alignof(T) <= alignof(std::max_align_t)) {
            std::free(memory);
        } else {
            std::free(reinterpret_cast<void**>(memory)[-1]);
        }
    }

    // A new element is left as calloc made it: all bytes zero, which is what
    // value-initialisation of these plain records gives. Only a container
    // that allocates afresh for every growth may use it (the tables are
    // always rebuilt whole, never grown within their capacity).
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace tarnwick
