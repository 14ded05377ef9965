// Records of a file that this process wrote or read while it holds the
// file's write lock (from ZMULTU's lock to its unlock): no other process can
// change them meanwhile, so PHYSRD may take them from here instead of the
// disk. What is written, and when, does not depend on the cache. The cache
// of a file is emptied when its lock is taken and when it is given back, so
// a record read under the next lock comes from the disk.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dbstore/constants.h"

namespace kavri {

class RecordCache {
  public:
    static constexpr std::size_t kEntries = 16;

    // Copies the record's words into words when it is held; false if not.
    bool take(int32_t handle, int32_t record, std::span<int32_t> words) const;
    // Holds the record as the disk has it now, replacing the oldest entry
    // when every entry is in use.
    void keep(int32_t handle, int32_t record, std::span<const int32_t> words);
    // Forgets the record (a write of it that did not complete).
    void forget(int32_t handle, int32_t record);
    // Forgets every record of the file; handle 0 forgets every file's.
    void drop(int32_t handle);

  private:
    struct Entry {
        int32_t handle = 0;  // 0: unused
        int32_t record = 0;
        std::array<int32_t, kRecordWords> words{};
    };
    Entry* find(int32_t handle, int32_t record);
    const Entry* find(int32_t handle, int32_t record) const;

    std::array<Entry, kEntries> entries_{};
    std::size_t next_ = 0;  // the entry replaced next when all are in use
};

}  // namespace kavri
