// Records of the database files as this process last wrote or read them
// under a file's write lock, so that PHYSRD may take them from here instead
// of the disk. While the lock is held no other process can change them; the
// records of a file are kept from one lock to the next only when the kernel
// proved that nobody changed the file in between (dbstore/kept_records.h),
// and dropped otherwise. What is written, and when, does not depend on the
// cache. The least recently used record goes first when it is full.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "dbstore/constants.h"

namespace kavri {

class RecordCache {
  public:
    static constexpr std::size_t kDefaultEntries = 1024;

    RecordCache() : RecordCache(kDefaultEntries) {}
    explicit RecordCache(std::size_t capacity);

    // Copies the record's words into words when it is held; false if not.
    bool take(int32_t handle, int32_t record, std::span<int32_t> words);
    // The record's words when it is held (empty if not), valid until the
    // cache next changes; the use order stays as it is.
    std::span<const int32_t> peek(int32_t handle, int32_t record) const;
    // Holds the record as the disk has it now.
    void keep(int32_t handle, int32_t record, std::span<const int32_t> words);
    // Forgets the record (a write of it that did not complete).
    void forget(int32_t handle, int32_t record);
    // Forgets every record of the file; handle 0 forgets every file's.
    void drop(int32_t handle);

    std::size_t size() const { return index_.size(); }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        int32_t handle = 0;  // 0: unused
        int32_t record = 0;
        uint32_t newer = kNone;  // the use order, most recent first
        uint32_t older = kNone;
        std::array<int32_t, kRecordWords> words{};
    };
    static uint64_t key(int32_t handle, int32_t record);
    void unlink(uint32_t n);
    void pushNewest(uint32_t n);
    void remove(uint32_t n);

    std::size_t capacity_;
    std::vector<Entry> entries_;  // grows up to capacity_
    std::vector<uint32_t> unused_;
    std::unordered_map<uint64_t, uint32_t> index_;
    uint32_t newest_ = kNone;
    uint32_t oldest_ = kNone;
};

}  // namespace kavri
