#include "dbstore/record_cache.h"

#include <algorithm>

namespace kavri {

namespace {
constexpr std::size_t kWords = kRecordWords;
}  // namespace

RecordCache::Entry* RecordCache::find(int32_t handle, int32_t record) {
    const auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) {
        return x.handle == handle && x.record == record;
    });
    return e == entries_.end() ? nullptr : &*e;
}

const RecordCache::Entry* RecordCache::find(int32_t handle, int32_t record) const {
    return const_cast<RecordCache*>(this)->find(handle, record);
}

bool RecordCache::take(int32_t handle, int32_t record, std::span<int32_t> words) const {
    if (handle == 0 || words.size() != kWords) return false;
    const Entry* e = find(handle, record);
    if (e == nullptr) return false;
    std::copy(e->words.begin(), e->words.end(), words.begin());
    return true;
}

void RecordCache::keep(int32_t handle, int32_t record, std::span<const int32_t> words) {
    if (handle == 0 || words.size() != kWords) return;
    Entry* e = find(handle, record);
    if (e == nullptr) e = find(0, 0);
    if (e == nullptr) {
        e = &entries_[next_];
        next_ = (next_ + 1) % kEntries;
    }
    e->handle = handle;
    e->record = record;
    std::copy(words.begin(), words.end(), e->words.begin());
}

void RecordCache::forget(int32_t handle, int32_t record) {
    if (Entry* e = find(handle, record); e != nullptr && handle != 0) *e = Entry{};
}

void RecordCache::drop(int32_t handle) {
    for (Entry& e : entries_) {
        if (handle == 0 || e.handle == handle) e = Entry{};
    }
}

}  // namespace kavri
