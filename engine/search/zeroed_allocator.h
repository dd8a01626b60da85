#pragma once
// An allocator for the large tables: their memory comes from calloc, which
// for a large block maps pages that the system hands out zeroed and only
// touches when they are first written. A table of hundreds of megabytes is
// then ready at once, and holds only what the search has written.

#include <cstddef>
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
        void* memory = std::calloc(n, sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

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
