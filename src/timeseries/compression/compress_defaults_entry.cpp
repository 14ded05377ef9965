/*
 * Decodes one entry of the compression defaults table and tests it against the parts of a
 * pathname. readEntry unpacks the words into a DefaultsEntry, checking each variable-length piece
 * against the end of the words before reading it. entryMatches then takes the unpacked patterns
 * and asks patternMatches about each one. Following the chain through next is left to the caller.
 */
#include "timeseries/compression/compress_defaults_entry.h"

#include "common/text.h"
#include "dbstore/library_state.h"
#include "timeseries/compression/compress_bytes.h"

namespace kavri::compress {

namespace {

constexpr int kBytesPerWord = 4;
constexpr int kNextWord = 1;
constexpr int kBaseByte = 5;  // word 2
constexpr int kSchemeByte = 9;
constexpr int kBaseFlagByte = 10;
constexpr int kSizeSwitchByte = 11;
constexpr int kPrecisionByte = 12;
constexpr int kPatternCountByte = 13;
constexpr int kFirstPatternByte = 14;
constexpr char kPrefixMark = '@';
constexpr int kPartCount = 6;

// Reads bytes of the entry in order, refusing to go beyond its words.
class ByteReader {
  public:
    explicit ByteReader(std::span<const int32_t> words)
        : words_(words), bytes_(static_cast<int>(words.size()) * kBytesPerWord) {}
    // The last byte needed is position + count - 1: in 4 words (16 bytes) two bytes fit at 15 but
    // not at 16. byte() makes no such test itself, so call this first.
    bool has(int position, int count) const { return position + count - 1 <= bytes_; }
    int byte(LibraryState& lib, int position) const {
        return static_cast<int>(getBytes(lib, words_, position, 1));
    }

  private:
    std::span<const int32_t> words_;
    int bytes_;
};

}  // namespace

bool readEntry(LibraryState& lib, std::span<const int32_t> words, DefaultsEntry& entry) {
    const ByteReader in(words);
    // The fixed part takes 13 bytes. If it does not fit, entry is left untouched; a failure
    // further down leaves it partly filled.
    if (!in.has(1, kFirstPatternByte - 1)) {
        return false;
    }
    entry = DefaultsEntry{};
    entry.next = words[kNextWord - 1];
    entry.base = getFloat(lib, words, kBaseByte);
    entry.scheme = in.byte(lib, kSchemeByte);
    entry.baseFlag = in.byte(lib, kBaseFlagByte);
    entry.sizeSwitch = in.byte(lib, kSizeSwitchByte);
    entry.precisionByte = in.byte(lib, kPrecisionByte);
    const int patterns = in.byte(lib, kPatternCountByte);
    int at = kFirstPatternByte;
    for (int i = 0; i < patterns; ++i) {
        // Part number and length come first, then the text: a 3-character pattern at byte 14 has
        // its text in 16 to 18, and the next pattern starts at 19.
        if (!in.has(at, 2)) {
            return false;
        }
        PartPattern p;
        p.part = in.byte(lib, at);
        const int length = in.byte(lib, at + 1);
        at += 2;
        if (!in.has(at, length)) {
            return false;
        }
        for (int k = 0; k < length; ++k) {
            p.text.push_back(static_cast<char>(static_cast<unsigned char>(in.byte(lib, at + k))));
        }
        at += length;
        entry.patterns.push_back(std::move(p));
    }
    return true;
}

bool patternMatches(std::string_view pattern, std::string_view part, bool literal) {
    // Trailing blanks are cut from the part but not from the pattern, so a pattern that ends in a
    // blank matches nothing.
    const std::string_view trimmed = part.substr(0, static_cast<std::size_t>(LASTNB(part)));
    // "FLO@" matches "FLOW", but with literal set it matches just the part "FLO@".
    if (!literal && !pattern.empty() && pattern.back() == kPrefixMark) {
        const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
        return !prefix.empty() && trimmed.substr(0, prefix.size()) == prefix;
    }
    return trimmed == pattern;
}

bool entryMatches(const DefaultsEntry& entry, const std::array<std::string_view, 6>& parts,
                  bool literal) {
    // All patterns must agree, so one mismatch settles it, and an entry without patterns fits
    // every pathname.
    for (const PartPattern& p : entry.patterns) {
        // Must come before the lookup, because part 1 to 6 becomes index 0 to 5 and a stored byte
        // can hold other numbers.
        if (p.part < 1 || p.part > kPartCount) {
            return false;
        }
        if (!patternMatches(p.text, parts[static_cast<std::size_t>(p.part - 1)], literal)) {
            return false;
        }
    }
    return true;
}

}  // namespace kavri::compress
