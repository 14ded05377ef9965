// Pathnames compared a word at a time with what WPACK left in a word array.
#include "dbstore/packed_path.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "dbstore/library_state.h"
#include "dbstore/packing.h"

namespace kavri {
namespace {

// The text packed by WPACK from word 3 on, the other words and the bytes
// WPACK leaves alone set to filler.
std::array<int32_t, 26> packedAt3(const std::string& text) {
    std::array<int32_t, 26> w;
    w.fill(0x7E7E7E7E);
    LibraryState lib;
    WPACK(lib, text, std::span<int32_t>(w).subspan(2), static_cast<int>(text.size() + 1) / 2);
    return w;
}

TEST(PackedPath, MatchesWhatWpackPackedAtEveryLength) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += static_cast<char>('A' + i % 26);
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const std::string path = text.substr(0, n);
        const auto words = packedAt3(path);
        EXPECT_TRUE(PackedPath(path).matches(words, 3)) << n;
        EXPECT_FALSE(PackedPath(path).matches(words, 2)) << n;
        // One character different, first or last, in any byte of a word.
        for (std::size_t at : {std::size_t{0}, n - 1}) {
            std::string other = path;
            other[at] = 'z';
            EXPECT_FALSE(PackedPath(other).matches(words, 3)) << n << " at " << at;
        }
    }
}

TEST(PackedPath, OnlyThePathnamesCharactersCount) {
    // An odd length is packed with a blank, and the bytes after it are left
    // as they were: neither is part of the pathname.
    auto words = packedAt3("/A/B/C/D/E/F/");  // 13 characters: word 6 holds '/', ' ', filler
    EXPECT_EQ(static_cast<uint32_t>(words[5]), 0x7E7E202Fu);
    words[5] = static_cast<int32_t>(0x0102032Fu);
    EXPECT_TRUE(PackedPath("/A/B/C/D/E/F/").matches(words, 3));
    EXPECT_FALSE(PackedPath("/A/B/C/D/E/F/ ").matches(words, 3));
    EXPECT_FALSE(PackedPath("/A/B/C/D/E/F").matches(std::array<int32_t, 3>{}, 1));
}

TEST(PackedPath, LengthsAndWordsOutsideAreProgramErrors) {
    EXPECT_THROW(PackedPath(""), std::invalid_argument);
    EXPECT_THROW(PackedPath(std::string(81, 'A')), std::invalid_argument);
    const std::array<int32_t, 4> words{};
    const PackedPath path("/A/B/C/D/E/F/");  // 4 words
    EXPECT_NO_THROW(path.matches(words, 1));
    EXPECT_THROW(path.matches(words, 2), std::out_of_range);
    EXPECT_THROW(path.matches(words, 0), std::out_of_range);
}

}  // namespace
}  // namespace kavri
