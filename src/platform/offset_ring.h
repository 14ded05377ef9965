// The start offsets of a window of consecutive records, oldest first, in a
// ring of fixed room: adding at either end and dropping from either end
// cost a few instructions and no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavri {

class OffsetRing {
  public:
    // Room for `room` offsets (at least 1); holds the one offset `first`.
    OffsetRing(std::size_t room, int64_t first) : slots_(room < 1 ? 1 : room) { reset(first); }

    std::size_t size() const { return size_; }
    std::size_t room() const { return slots_.size(); }
    // i < size()
    int64_t& operator[](std::size_t i) { return slots_[wrap(head_ + i)]; }
    int64_t front() const { return slots_[head_]; }

    // Only the one offset.
    void reset(int64_t first) {
        head_ = 0;
        size_ = 1;
        slots_[0] = first;
    }
    // The oldest offset goes when the ring is full.
    void pushBack(int64_t offset) {
        if (size_ == slots_.size()) popFront();
        slots_[wrap(head_ + size_)] = offset;
        ++size_;
    }
    // The newest offset goes when the ring is full.
    void pushFront(int64_t offset) {
        if (size_ == slots_.size()) --size_;
        head_ = head_ == 0 ? slots_.size() - 1 : head_ - 1;
        slots_[head_] = offset;
        ++size_;
    }
    void popFront() {
        if (size_ == 0) return;
        head_ = wrap(head_ + 1);
        --size_;
    }
    // Keeps the oldest n offsets.
    void truncate(std::size_t n) {
        if (n < size_) size_ = n;
    }

  private:
    std::size_t wrap(std::size_t i) const { return i >= slots_.size() ? i - slots_.size() : i; }
    std::vector<int64_t> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace kavri
