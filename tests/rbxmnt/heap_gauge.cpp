// Replaces the global operator new and delete of the test program with ones
// that count the usable size of every block.
#include "heap_gauge.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace kavri::test::heap {

namespace {

// Bytes in the blocks now handed out, by malloc_usable_size and not by the size asked for. most is
// the highest total since resetPeak; both are atomic because any thread may allocate.
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> most{0};

// Adds the block's usable size, which release can read again from the pointer alone, so both sides
// count the same amount. Null passes through uncounted for the caller to turn into bad_alloc.
void* counted(void* p) {
    if (p == nullptr) return nullptr;
    // fetch_add returns the total before this block, so the size is added once more.
    const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = most.load();
    // A failed exchange reloads seen, so the loop ends once now is stored or another thread has
    // stored a total at least as high.
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    // The size must be read before free, while the block still exists.
    held.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* allocate(std::size_t n) {
    // malloc(0) may return null, which would look like a failure; operator new has to return a
    // real pointer for zero bytes.
    void* p = counted(std::malloc(n == 0 ? 1 : n));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t n, std::align_val_t alignment) {
    const auto a = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment: 40 bytes at 32 become (40 + 31) / 32 * 32
    // = 64.
    void* p = counted(std::aligned_alloc(a, (n + a - 1) / a * a));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

std::size_t live() {
    return held.load();
}

std::size_t peak() {
    return most.load();
}

void resetPeak() {
    // Starts the peak from what is held now, not from zero, so peak() less an earlier live() gives
    // the growth.
    most.store(held.load());
}

}  // namespace kavri::test::heap

using kavri::test::heap::allocate;
using kavri::test::heap::allocateAligned;
using kavri::test::heap::release;

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) {
    return allocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return allocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
// The size passed in is not needed, as release measures the block itself.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
// Memory from aligned_alloc is given back with plain free, so aligned blocks share release.
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
