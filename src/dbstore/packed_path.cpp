/*
 * Packs a pathname of 1 to 80 characters into 32-bit words, first character in the lowest byte, so
 * that it can be compared with stored words four characters at a time. Only the path's own length
 * is compared: a longer stored path with the same start matches too, so lengths have to be checked
 * separately.
 */
#include "dbstore/packed_path.h"

#include <stdexcept>

namespace kavri {

namespace {
constexpr int kBitsPerByte = 8;
}  // namespace

PackedPath::PackedPath(std::string_view text) : chars_(static_cast<int>(text.size())) {
    if (text.empty() || text.size() > static_cast<std::size_t>(kMaxPathChars)) {
        throw std::invalid_argument("packed pathname outside 1..80 characters");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        words_[i / kCharsPerWord] |= uint32_t{static_cast<unsigned char>(text[i])}
                                     << (i % kCharsPerWord * kBitsPerByte);
    }
}

bool PackedPath::matches(std::span<const int32_t> array, int w) const {
    const auto count = static_cast<std::size_t>((chars_ + kCharsPerWord - 1) / kCharsPerWord);
    if (w < 1 || static_cast<std::size_t>(w - 1) + count > array.size()) {
        throw std::out_of_range("packed pathname outside the word array");
    }
    const std::span<const int32_t> stored = array.subspan(static_cast<std::size_t>(w - 1), count);
    const std::size_t whole = static_cast<std::size_t>(chars_) / kCharsPerWord;
    for (std::size_t k = 0; k < whole; ++k) {
        if (static_cast<uint32_t>(stored[k]) != words_[k]) return false;
    }
    const int rest = chars_ % kCharsPerWord;
    if (rest == 0) return true;
    // For 6 characters, rest is 2 and the mask 0xFFFF: the second stored word counts only by its
    // low two bytes, whatever pads the others.
    const uint32_t mask = (uint32_t{1} << (rest * kBitsPerByte)) - 1;
    return (static_cast<uint32_t>(stored[whole]) & mask) == words_[whole];
}

}  // namespace kavri
