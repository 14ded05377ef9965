// Bytes of a file read into memory, whose room is not zeroed first when it
// grows: what is read overwrites it at once.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kavri::rbxmnt {

template <typename T>
struct UnzeroedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnzeroedAllocator<U>;
    };
    UnzeroedAllocator() = default;
    template <typename U>
    explicit UnzeroedAllocator(const UnzeroedAllocator<U>& /*other*/) {}
    template <typename U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using FileBytes = std::vector<uint8_t, UnzeroedAllocator<uint8_t>>;

}  // namespace kavri::rbxmnt
