#include "dbstore/pending_writes.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "dbstore/dbstore.h"

namespace kavri::pending {

namespace {

int64_t slotOffset(int32_t record) {
    return (static_cast<int64_t>(record) - 1) * kSlotBytes;
}

}  // namespace

// The bytes the disk has for the record, taken from the records kept of the
// file when it is there (it is not changed yet in this store, so the kept
// words are the disk's).
void keepOld(LibraryState& lib, int32_t handle, int32_t record) {
    const std::span<const int32_t> words = lib.recordCache.peek(handle, record);
    if (words.size() != kRecordWords) return;
    std::vector<std::byte>& old = lib.pendingOld[handle][record];
    old.resize(kRecordBytes);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(old.data(), words.data(), kRecordBytes);
    } else {
        for (std::size_t w = 0; w < words.size(); ++w) {
            const auto u = static_cast<uint32_t>(words[w]);
            for (std::size_t b = 0; b < kCharsPerWord; ++b) {
                old[w * kCharsPerWord + b] = static_cast<std::byte>(u >> (b * 8));
            }
        }
    }
}

void keep(LibraryState& lib, int32_t handle, int32_t record, std::span<const std::byte> bytes) {
    auto [it, first] = lib.pendingWrites[handle].try_emplace(record);
    if (first && bytes.size() == kRecordBytes) keepOld(lib, handle, record);
    it->second.assign(bytes.begin(), bytes.end());
}

std::span<const std::byte> find(LibraryState& lib, int32_t handle, int32_t record) {
    const auto file = lib.pendingWrites.find(handle);
    if (file == lib.pendingWrites.end()) return {};
    const auto it = file->second.find(record);
    if (it == file->second.end()) return {};
    return it->second;
}

int32_t writeOut(LibraryState& lib, int32_t handle) {
    const auto file = lib.pendingWrites.find(handle);
    if (file == lib.pendingWrites.end()) return 0;
    const auto& records = file->second;
    FileHandles& files = lib.handles;
    int32_t end = 0;
    if (files.DOSSEK(handle, FileHandles::kFromEnd, 0, end) != 0) return kShortTransfer;

    // Runs of records that go out in one write: adjacent ones, whose 4
    // filler bytes between them lie beyond the file's end (new records),
    // so that the zeros written there are what the file would read anyway.
    struct Run {
        int64_t offset;
        std::vector<std::span<const std::byte>> pieces;
    };
    static constexpr std::byte kZeros[kSlotBytes - kRecordBytes]{};
    std::vector<Run> runs;
    int64_t runEnd = -1;
    for (const auto& [record, bytes] : records) {
        const int64_t offset = slotOffset(record);
        if (!runs.empty() && offset == runEnd + (kSlotBytes - kRecordBytes) && runEnd >= end &&
            runs.back().pieces.back().size() == kRecordBytes) {
            runs.back().pieces.emplace_back(kZeros);
        } else if (runs.empty() || offset != runEnd) {
            runs.push_back({offset, {}});
        }
        runs.back().pieces.emplace_back(bytes);
        runEnd = offset + static_cast<int64_t>(bytes.size());
    }
    // The old bytes of a run that starts with a record the file had: its
    // first record's, when they were kept and the rest lies beyond the end.
    const auto& olds = lib.pendingOld[handle];
    std::vector<std::pair<int64_t, int64_t>> ranges;
    std::vector<std::span<const std::byte>> known;
    for (const Run& run : runs) {
        int64_t length = 0;
        for (const auto& piece : run.pieces) length += static_cast<int64_t>(piece.size());
        ranges.emplace_back(run.offset, length);
        const auto old = olds.find(static_cast<int32_t>(run.offset / kSlotBytes) + 1);
        const bool whole = old != olds.end() && run.pieces.front().size() == kRecordBytes &&
                           (run.pieces.size() == 1 || run.offset + kSlotBytes >= end);
        known.emplace_back(whole ? std::span<const std::byte>(old->second)
                                 : std::span<const std::byte>());
    }
    if (files.journalRanges(handle, ranges, known) != 0) return kShortTransfer;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int64_t written = 0;
        const int32_t status = files.writeGathered(handle, runs[i].offset, runs[i].pieces, written);
        if (status != 0) return status;
        if (written < ranges[i].second) return kShortTransfer;
    }
    lib.pendingWrites.erase(file);
    lib.pendingOld.erase(handle);
    return 0;
}

void drop(LibraryState& lib, int32_t handle) {
    lib.pendingWrites.erase(handle);
    lib.pendingOld.erase(handle);
}

}  // namespace kavri::pending
