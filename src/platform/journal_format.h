// The bytes of a rollback journal (platform/rollback_journal.h), little-endian.
//
// A live header of 44 bytes: "RBXJRNL2", the file's size before the store
// (8 bytes), the file's device and inode (8 bytes each), the store's number
// (8 bytes), a checksum of the 40 bytes before it (4 bytes; FNV-1a over
// 4-byte words). Then entries,
// each the offset (8 bytes), the length L (4 bytes), a checksum (4 bytes) of
// the store's number, offset, length and the L old bytes, and the old bytes.
// The journal file is kept from one store to the next and written over from
// its start: entries of earlier stores may follow the last entry of this
// one, and their checksums, made with another store's number, end the
// entries there.
//
// A store that is done overwrites the first 8 bytes with "RBXJDONE". An
// empty journal, a finished one and one whose header is torn (the store
// changed nothing yet) hold nothing to undo. A header "RBXJRNL1" (36 bytes,
// no store number, entries summed without it) is read as well.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kavri::journal_format {

using Bytes = std::vector<unsigned char>;

inline constexpr std::string_view kLiveMagic = "RBXJRNL2";
inline constexpr std::string_view kOldLiveMagic = "RBXJRNL1";
inline constexpr std::string_view kDoneMagic = "RBXJDONE";
inline constexpr std::size_t kHeaderBytes = 44;
inline constexpr std::size_t kOldHeaderBytes = 36;
inline constexpr std::size_t kEntryHeadBytes = 16;

// What a header says about the store it begins.
struct Header {
    int64_t oldSize = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t storeNumber = 0;
    bool oldLayout = false;  // "RBXJRNL1"
    std::size_t bytes = kHeaderBytes;
};

// The live header of a store.
Bytes header(const Header& h);

// Appends the entry of the old bytes at offset to out.
void appendEntry(Bytes& out, uint64_t storeNumber, int64_t offset,
                 std::span<const unsigned char> old);

// The header at the start of bytes when it is live and whole; nullopt for
// an empty, finished or torn journal (nothing to undo).
std::optional<Header> liveHeader(std::span<const unsigned char> bytes);

// One entry read back.
struct Entry {
    int64_t offset = 0;
    std::span<const unsigned char> old;
};

// The entry at bytes (what follows the header or the entry before) when it
// is whole and its checksum holds for the header's store; nullopt where the
// store's entries end.
std::optional<Entry> entryAt(const Header& h, std::span<const unsigned char> bytes);

}  // namespace kavri::journal_format
