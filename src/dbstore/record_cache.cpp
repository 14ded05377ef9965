/*
 * Holds copies of recently used records, each found by file handle and record number. The entries
 * form a list from newest_ to oldest_ linked by entry number, index_ leads from a key to its
 * entry, and unused_ holds freed entries for reuse. take and keep move a record to the newest end,
 * and a full cache gives up the oldest. Handle 0 marks a freed entry, so it cannot be used to
 * store a record.
 */
#include "dbstore/record_cache.h"

#include <algorithm>

namespace kavri {

namespace {
constexpr std::size_t kWords = kRecordWords;
}  // namespace

// At least one entry, so that keep on a full cache has an oldest one to remove.
RecordCache::RecordCache(std::size_t capacity)
    : capacity_(std::clamp<std::size_t>(capacity, 1, UINT32_MAX - 1)) {}

uint64_t RecordCache::key(int32_t handle, int32_t record) {
    // The handle fills the upper 32 bits: handle 5, record 3 gives 0x0000000500000003. Casting the
    // record to unsigned keeps a negative one from spreading into the handle's half.
    return (uint64_t{static_cast<uint32_t>(handle)} << 32) | static_cast<uint32_t>(record);
}

void RecordCache::unlink(uint32_t n) {
    // At either end of the list there is no neighbour to relink, so newest_ or oldest_ moves
    // instead.
    Entry& e = entries_[n];
    (e.newer == kNone ? newest_ : entries_[e.newer].older) = e.older;
    (e.older == kNone ? oldest_ : entries_[e.older].newer) = e.newer;
    e.newer = kNone;
    e.older = kNone;
}

// Entry n must be out of the list already.
void RecordCache::pushNewest(uint32_t n) {
    Entry& e = entries_[n];
    e.newer = kNone;
    e.older = newest_;
    if (newest_ != kNone) entries_[newest_].newer = n;
    newest_ = n;
    if (oldest_ == kNone) oldest_ = n;
}

void RecordCache::remove(uint32_t n) {
    unlink(n);
    Entry& e = entries_[n];
    // The key needs the handle, so it is erased before the handle is cleared.
    index_.erase(key(e.handle, e.record));
    e.handle = 0;
    unused_.push_back(n);
}

bool RecordCache::take(int32_t handle, int32_t record, std::span<int32_t> words) {
    if (handle == 0 || words.size() != kWords) return false;
    const auto found = index_.find(key(handle, record));
    if (found == index_.end()) return false;
    const uint32_t n = found->second;
    std::copy(entries_[n].words.begin(), entries_[n].words.end(), words.begin());
    unlink(n);
    pushNewest(n);
    return true;
}

// Leaves the order of use unchanged and returns a view of the entry, not a copy, so use it before
// the cache changes.
std::span<const int32_t> RecordCache::peek(int32_t handle, int32_t record) const {
    if (handle == 0) return {};
    const auto found = index_.find(key(handle, record));
    if (found == index_.end()) return {};
    return entries_[found->second].words;
}

void RecordCache::keep(int32_t handle, int32_t record, std::span<const int32_t> words) {
    if (handle == 0 || words.size() != kWords) return;
    uint32_t n = kNone;
    if (const auto found = index_.find(key(handle, record)); found != index_.end()) {
        n = found->second;
        unlink(n);
    } else {
        // The removed entry lands in unused_ and is taken up again just below, so entries_ stays
        // within capacity_.
        if (unused_.empty() && entries_.size() >= capacity_) remove(oldest_);
        if (!unused_.empty()) {
            n = unused_.back();
            unused_.pop_back();
        } else {
            n = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        entries_[n].handle = handle;
        entries_[n].record = record;
        index_.emplace(key(handle, record), n);
    }
    std::copy(words.begin(), words.end(), entries_[n].words.begin());
    pushNewest(n);
}

void RecordCache::forget(int32_t handle, int32_t record) {
    if (handle == 0) return;
    if (const auto found = index_.find(key(handle, record)); found != index_.end()) {
        remove(found->second);
    }
}

void RecordCache::drop(int32_t handle) {
    // Handle 0 drops every file's records. Removing leaves entries_ at its size, so the numbering
    // holds during the loop.
    for (uint32_t n = 0; n < entries_.size(); ++n) {
        if (entries_[n].handle != 0 && (handle == 0 || entries_[n].handle == handle)) remove(n);
    }
}

}  // namespace kavri
