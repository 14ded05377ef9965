// A pathname packed as WPACK packs it (byte 1 the least significant byte of
// word 1), so that it is compared with a packed pathname in a word array a
// word at a time instead of unpacked character by character.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "dbstore/constants.h"

namespace kavri {

class PackedPath {
  public:
    // The first 1..80 characters of text; any other length is a program
    // error (std::invalid_argument).
    explicit PackedPath(std::string_view text);

    int size() const { return chars_; }

    // True when the size() characters packed from word w (1-based) of array
    // on are the pathname's. Only those characters count, not the blank an
    // odd length is packed with. Words outside the array are a program
    // error (std::out_of_range).
    bool matches(std::span<const int32_t> array, int w) const;

  private:
    std::array<uint32_t, kMaxPathWords> words_{};
    int chars_ = 0;
};

}  // namespace kavri
