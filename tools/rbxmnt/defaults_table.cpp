/*
 * Finds the table through two permanent words, tests that it lies within the readable words, and
 * only then follows its chain of entries. Each entry is measured by stepping over its patterns
 * byte by byte, so that the link to the next entry can be compared with where this one ends.
 */
#include "rbxmnt/defaults_table.h"

#include "dbstore/constants.h"
#include "dbstore/permanent.h"

namespace kavri::rbxmnt {

namespace {

constexpr int kParts = 6;
constexpr int kMaxPattern = 32;
constexpr int kFixedWords = 2;        // next position, base value
constexpr int kPatternCountByte = 5;  // counted from the entry's third word

// Byte n (from 1) of the bytes from word firstWord on.
int byteAt(const FileImage& image, int64_t firstWord, int64_t n) {
    // The lowest byte of a word comes first: with four bytes to a word, byte 5 is the low byte of
    // the second word.
    const int64_t word = firstWord + (n - 1) / kCharsPerWord;
    const auto u = static_cast<uint32_t>(image.word(word));
    return static_cast<int>((u >> (8 * ((n - 1) % kCharsPerWord))) & 0xFFu);
}

// The words of the entry at table position p, or 0 and the reason it is
// malformed.
int64_t entryWords(const FileImage& image, int64_t table, int64_t p, std::string& why) {
    // Positions count from 1, so the entry starts at word table + p - 1, and the bytes counted
    // here start after its two fixed words.
    const int64_t bytesFrom = table + p - 1 + kFixedWords;
    const int count = byteAt(image, bytesFrom, kPatternCountByte);
    if (count > kParts) {
        why = num(count) + " part patterns";
        return 0;
    }
    int64_t n = kPatternCountByte + 1;
    for (int k = 0; k < count; ++k) {
        const int part = byteAt(image, bytesFrom, n);
        const int length = byteAt(image, bytesFrom, n + 1);
        if (part < 1 || part > kParts || length > kMaxPattern) {
            why = "a pattern for part " + num(part) + " of " + num(length) + " characters";
            return 0;
        }
        n += 2 + length;
    }
    // Here n is one past the last byte used, and the bytes are rounded up to whole words. One
    // pattern of 3 characters moves n from 6 to 11: 10 bytes, 3 words, 5 with the fixed ones. A
    // well-formed entry is never 0 words long, which leaves 0 free to mean malformed.
    return kFixedWords + (n - 1 + kCharsPerWord - 1) / kCharsPerWord;
}

// What is wrong with the chain of entries, "" when nothing.
std::string chainFault(const FileImage& image, int64_t table, int64_t length) {
    int64_t p = 1;
    while (p <= length) {
        // A zero link ends the chain, and the rest of the entry at that position is not examined.
        const int64_t next = image.word(table + p - 1);
        if (next == 0) {
            return {};
        }
        std::string why;
        const int64_t words = entryWords(image, table, p, why);
        // A link must go forward, which also guarantees that the walk ends. An entry of 5 words at
        // position 1 may link to 6 or later; a link beyond the table is accepted and ends the
        // loop.
        if (words == 0 || p - 1 + words > length || next <= p ||
            (next <= length && next < p + words)) {
            return "its entry at position " + num(p) + " is malformed" +
                   (why.empty() ? "" : ": " + why);
        }
        p = next;
    }
    return {};
}

}  // namespace

std::optional<DefaultsTable> readDefaultsTable(const FileImage& image, const FileLayout& layout,
                                               std::string& fault) {
    fault.clear();
    const int64_t address = permanent(image, perm::kCompressionArea);
    const int32_t length = permanent(image, perm::kCompressionAreaLength);
    // Only both words at zero mean no table; if just one is zero, the range test below rejects it.
    if (length == 0 && address == 0) {
        return std::nullopt;
    }
    const std::string where = "the table of compression defaults (permanent words 43, 44) of " +
                              num(length) + " words at " + num(address);
    if (length <= 0 || address < layout.firstBin || address + length > layout.readableEnd) {
        fault = where + " is not inside the file";
        return std::nullopt;
    }
    fault = chainFault(image, address, length);
    if (!fault.empty()) {
        fault = where + ": " + fault;
        return std::nullopt;
    }
    return DefaultsTable{address, length};
}

}  // namespace kavri::rbxmnt
