#include "dbstore/pending_writes.h"

#include <utility>
#include <vector>

#include "dbstore/dbstore.h"

namespace kavri::pending {

namespace {

int64_t slotOffset(int32_t record) {
    return (static_cast<int64_t>(record) - 1) * kSlotBytes;
}

}  // namespace

void keep(LibraryState& lib, int32_t handle, int32_t record, std::span<const std::byte> bytes) {
    lib.pendingWrites[handle][record].assign(bytes.begin(), bytes.end());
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
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const Run& run : runs) {
        int64_t length = 0;
        for (const auto& piece : run.pieces) length += static_cast<int64_t>(piece.size());
        ranges.emplace_back(run.offset, length);
    }
    if (files.journalRanges(handle, ranges) != 0) return kShortTransfer;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int64_t written = 0;
        const int32_t status = files.writeGathered(handle, runs[i].offset, runs[i].pieces, written);
        if (status != 0) return status;
        if (written < ranges[i].second) return kShortTransfer;
    }
    lib.pendingWrites.erase(file);
    return 0;
}

void drop(LibraryState& lib, int32_t handle) {
    lib.pendingWrites.erase(handle);
}

}  // namespace kavri::pending
