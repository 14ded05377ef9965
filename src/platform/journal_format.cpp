/*
 * Turns headers and entries into journal bytes and reads them back, with checksums deciding what
 * counts. A writer calls header once and then appendEntry for each saved piece. A reader takes
 * liveHeader first and hands its result to entryAt, because the header says which layout, checksum
 * and store number the entries must match. Bytes that are too short or do not sum up read as
 * nullopt. The functions keep no state between calls.
 */
#include "platform/journal_format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kavri::journal_format {

namespace {

constexpr int kBitsPerByte = 8;
constexpr uint32_t kFnvBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

void putLe(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (i * kBitsPerByte)));
    }
}

uint64_t getLe(const unsigned char* in, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t{in[i]} << (i * kBitsPerByte);
    return value;
}

// FNV-1a, 32 bits, a byte at a time, going on from h (the old layout's).
uint32_t byteChecksum(std::span<const unsigned char> data, uint32_t h) {
    for (const unsigned char c : data) {
        h ^= c;
        h *= kFnvPrime;
    }
    return h;
}

// FNV-1a, 32 bits, over 4-byte little-endian words (a last part word filled
// with zeros), going on from h: a quarter of the steps of the bytewise sum.
uint32_t checksum(std::span<const unsigned char> data, uint32_t h = kFnvBasis) {
    std::size_t at = 0;
    for (; at + 4 <= data.size(); at += 4) {
        const unsigned char* p = data.data() + at;
        h ^= uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        h *= kFnvPrime;
    }
    if (at < data.size()) {
        // Left-over bytes 01 02 03 make the word 0x00030201. The bytes 01 and 01 00 therefore give
        // the same sum; entries are still told apart because their length is summed too.
        h ^= static_cast<uint32_t>(getLe(data.data() + at, static_cast<int>(data.size() - at)));
        h *= kFnvPrime;
    }
    return h;
}

// The sum of the layout the header names.
uint32_t layoutChecksum(const Header& h, std::span<const unsigned char> data, uint32_t from) {
    return h.oldLayout ? byteChecksum(data, from) : checksum(data, from);
}

bool startsWith(std::span<const unsigned char> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The checksum's start for the entries of a store: its number summed first
// (none in the old layout).
uint32_t entryBasis(const Header& h) {
    if (h.oldLayout) return kFnvBasis;
    std::array<unsigned char, 8> number{};
    for (std::size_t i = 0; i < number.size(); ++i) {
        number[i] = static_cast<unsigned char>(h.storeNumber >> (i * kBitsPerByte));
    }
    return checksum(number);
}

}  // namespace

Bytes header(const Header& h) {
    Bytes out;
    out.reserve(kHeaderBytes);
    out.assign(kLiveMagic.begin(), kLiveMagic.end());
    putLe(out, static_cast<uint64_t>(h.oldSize), 8);
    putLe(out, h.device, 8);
    putLe(out, h.inode, 8);
    putLe(out, h.storeNumber, 8);
    // The sum is worked out before putLe appends anything, so it covers 8 + 4 * 8 = 40 bytes and
    // the header ends at 44.
    putLe(out, checksum(out), 4);
    return out;
}

void appendEntry(Bytes& out, uint64_t storeNumber, int64_t offset,
                 std::span<const unsigned char> old) {
    const std::size_t head = out.size();
    putLe(out, static_cast<uint64_t>(offset), 8);
    putLe(out, old.size(), 4);
    Header h;
    h.storeNumber = storeNumber;
    // The sum is chained over the store number, the 12 bytes of offset and length, and then the
    // old bytes; entryAt must follow the same order. The Header made here keeps oldLayout false,
    // so entries are written in the new layout only.
    uint32_t sum = checksum(std::span(out).subspan(head, 12), entryBasis(h));
    sum = checksum(old, sum);
    putLe(out, sum, 4);
    out.insert(out.end(), old.begin(), old.end());
}

std::optional<Header> liveHeader(std::span<const unsigned char> bytes) {
    Header h;
    if (startsWith(bytes, kOldLiveMagic)) {
        h.oldLayout = true;
        h.bytes = kOldHeaderBytes;
    } else if (!startsWith(bytes, kLiveMagic)) {
        return std::nullopt;
    }
    if (bytes.size() < h.bytes) return std::nullopt;
    // Sums 44 - 4 = 40 bytes, or 36 - 4 = 32 in the old layout.
    const std::size_t summed = h.bytes - 4;
    if (getLe(bytes.data() + summed, 4) != layoutChecksum(h, bytes.first(summed), kFnvBasis)) {
        return std::nullopt;
    }
    h.oldSize = static_cast<int64_t>(getLe(bytes.data() + 8, 8));
    h.device = getLe(bytes.data() + 16, 8);
    h.inode = getLe(bytes.data() + 24, 8);
    if (!h.oldLayout) h.storeNumber = getLe(bytes.data() + 32, 8);
    return h;
}

std::optional<Entry> entryAt(const Header& h, std::span<const unsigned char> bytes) {
    if (bytes.size() < kEntryHeadBytes) return std::nullopt;
    const uint64_t n = getLe(bytes.data() + 8, 4);
    // The size check above keeps this subtraction from wrapping below zero.
    if (n > bytes.size() - kEntryHeadBytes) return std::nullopt;  // torn: never reached the file
    const std::span<const unsigned char> old = bytes.subspan(kEntryHeadBytes, n);
    const uint32_t sum = layoutChecksum(h, old, layoutChecksum(h, bytes.first(12), entryBasis(h)));
    if (getLe(bytes.data() + 12, 4) != sum) return std::nullopt;
    const uint64_t offset = getLe(bytes.data(), 8);
    // Keeps offset + n within int64_t, so callers can add the two; n comes from 4 bytes, so the
    // right side stays positive.
    if (offset > static_cast<uint64_t>(INT64_MAX) - n) return std::nullopt;
    return Entry{static_cast<int64_t>(offset), old};
}

}  // namespace kavri::journal_format
