// One physical record between a buffer and its 512-byte slot: 127 words,
// little-endian, in the slot's first 508 bytes (copied as they stand on a
// little-endian machine, byte by byte elsewhere). From byte 30,000,000 on a
// write fills the whole slot, the last 4 bytes with zeros.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/pending_writes.h"
#include "platform/dos_error.h"

namespace kavri {

namespace {

constexpr int kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFFu;

using Slot = std::array<std::byte, kSlotBytes>;

std::size_t byteCount(std::size_t bufferWords, int32_t NWORDS) {
    // The sign is tested first because a negative count cast to std::size_t would be huge. The
    // limit of kRecordWords holds even for a larger buffer, since the bytes pass through a Slot of
    // kSlotBytes.
    if (NWORDS < 0 || static_cast<std::size_t>(NWORDS) > bufferWords || NWORDS > kRecordWords) {
        throw std::out_of_range("physical record of more words than the buffer holds");
    }
    return static_cast<std::size_t>(NWORDS) * kCharsPerWord;
}

// Moves the file pointer to the slot of record IREC; 0 or the error number.
int32_t seekSlot(LibraryState& lib, int32_t HANDLE, int32_t IREC, int64_t& offset) {
    // Records count from 1, so record 3 starts at byte 1024. The product is formed in 64 bits,
    // because a large record number would overflow 32 bits before the range test could see it.
    offset = (static_cast<int64_t>(IREC) - 1) * kSlotBytes;
    // DOSSEK takes a 32-bit offset. Record 0 gives -512 and is refused; record 4194304 is the last
    // that fits, and 4194305 would start at byte 2147483648.
    if (offset < 0 || offset > std::numeric_limits<int32_t>::max()) {
        return dos::kSeekError;
    }
    int32_t position = 0;
    return lib.handles.DOSSEK(HANDLE, FileHandles::kFromStart, static_cast<int32_t>(offset),
                              position);
}

// The cache of records serves a file only while this process holds its
// write lock.
RecordCache* cacheOf(LibraryState& lib, int32_t HANDLE, int32_t NWORDS) {
    // A null result makes the caller work with the file alone. An entry of the cache holds a whole
    // record, so a transfer of any other size gets no cache.
    if (NWORDS != kRecordWords || lib.writeSequences.count(HANDLE) == 0) return nullptr;
    return &lib.recordCache;
}

void trace(LibraryState& lib, const char* what, int32_t HANDLE, int32_t IREC) {
    if (messageAt(lib, msg::kTrace)) {
        writeMessage(lib, std::string(what) + fmtInt(HANDLE, 4) + "  Record" + fmtInt(IREC, 8));
    }
}

}  // namespace

PhysicalStatus PHYSRD(LibraryState& lib, const PhysrdRequest& q) {
    const int32_t HANDLE = q.HANDLE;
    const int32_t IREC = q.IREC;
    const auto BUFFER = q.BUFFER;
    const int32_t NWORDS = q.NWORDS;
    trace(lib, "+++++RBX+++Debug: Physical  Read;  Unit", HANDLE, IREC);
    PhysicalStatus r;
    int32_t& ISTAT = r.ISTAT;
    const std::size_t bytes = byteCount(BUFFER.size(), NWORDS);
    RecordCache* cache = cacheOf(lib, HANDLE, NWORDS);
    if (cache != nullptr && cache->take(HANDLE, IREC, BUFFER.first(bytes / kCharsPerWord))) {
        return r;
    }
    Slot slot{};
    int32_t got = 0;
    // A record the store has changed but not yet written is read as changed.
    if (const std::span<const std::byte> kept = pending::find(lib, HANDLE, IREC); !kept.empty()) {
        got = static_cast<int32_t>(std::min(kept.size(), bytes));
        std::memcpy(slot.data(), kept.data(), static_cast<std::size_t>(got));
    } else {
        int64_t offset = 0;
        ISTAT = seekSlot(lib, HANDLE, IREC, offset);
        if (ISTAT != 0) {
            return r;
        }
        ISTAT = lib.handles.DOSRD(HANDLE, std::span(slot).first(bytes), got);
        if (ISTAT != 0) {
            return r;
        }
    }
    // Bytes the file did not have stay zero.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(BUFFER.data(), slot.data(), bytes);
    } else {
        for (std::size_t w = 0; w < static_cast<std::size_t>(NWORDS); ++w) {
            uint32_t u = 0;
            for (int b = 0; b < kCharsPerWord; ++b) {
                u |= static_cast<uint32_t>(slot[w * kCharsPerWord + static_cast<std::size_t>(b)])
                     << (b * kBitsPerByte);
            }
            BUFFER[w] = static_cast<int32_t>(u);
        }
    }
    if (static_cast<std::size_t>(got) < bytes) {
        ISTAT = kShortTransfer;
    } else if (cache != nullptr) {
        cache->keep(HANDLE, IREC, BUFFER.first(bytes / kCharsPerWord));
    }
    return r;
}

PhysicalStatus PHYSWR(LibraryState& lib, const PhyswrRequest& q) {
    const int32_t HANDLE = q.HANDLE;
    const int32_t IREC = q.IREC;
    const auto BUFFER = q.BUFFER;
    const int32_t NWORDS = q.NWORDS;
    trace(lib, "=====RBX===Debug: Physical Write;  Unit", HANDLE, IREC);
    PhysicalStatus r;
    int32_t& ISTAT = r.ISTAT;
    std::size_t bytes = byteCount(BUFFER.size(), NWORDS);
    int64_t offset = 0;
    ISTAT = seekSlot(lib, HANDLE, IREC, offset);
    if (ISTAT != 0) {
        return r;
    }
    Slot slot{};
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(slot.data(), BUFFER.data(), bytes);
    } else {
        for (std::size_t w = 0; w < static_cast<std::size_t>(NWORDS); ++w) {
            const auto u = static_cast<uint32_t>(BUFFER[w]);
            for (int b = 0; b < kCharsPerWord; ++b) {
                slot[w * kCharsPerWord + static_cast<std::size_t>(b)] =
                    static_cast<std::byte>((u >> (b * kBitsPerByte)) & kByteMask);
            }
        }
    }
    if (offset >= kLargeOffset) {
        bytes = kSlotBytes;
    }
    // Within a store the record waits for the store's end (pending_writes.h).
    if (lib.writeSequences.count(HANDLE) != 0) {
        pending::keep(lib, HANDLE, IREC, std::span<const std::byte>(slot).first(bytes));
    } else {
        int32_t written = 0;
        ISTAT = lib.handles.DOSWR(HANDLE, std::span<const std::byte>(slot).first(bytes), written);
        if (ISTAT == 0 && static_cast<std::size_t>(written) < bytes) {
            ISTAT = kShortTransfer;
        }
    }
    if (RecordCache* cache = cacheOf(lib, HANDLE, NWORDS); cache != nullptr) {
        if (ISTAT == 0) {
            cache->keep(HANDLE, IREC, BUFFER.first(static_cast<std::size_t>(NWORDS)));
        } else {
            cache->forget(HANDLE, IREC);
        }
    }
    return r;
}

}  // namespace kavri
