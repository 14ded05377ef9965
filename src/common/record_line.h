// A record laid out field by field as a format of nX, Aw and Fw.d
// descriptors lays it out, with no format to run: for the hot report lines
// whose layout is fixed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/fixed_fields.h"
#include "common/format_fixed_fast.h"

namespace kavri {

class RecordLine {
  public:
    static constexpr std::size_t kCapacity = 256;

    RecordLine() { line_.fill(' '); }

    // Empty again, for the next record.
    void clear() {
        std::fill_n(line_.data(), size_, ' ');
        size_ = 0;
    }

    // nX: n blanks.
    void skip(std::size_t n) { take(n); }

    // Aw: the leftmost w characters of a longer text, a shorter one
    // right-justified.
    void text(std::string_view value, std::size_t w) { putTextField({take(w), w}, value); }

    // Fw.d of a REAL, as the format writes it.
    [[gnu::always_inline]] void fixed(float value, std::size_t w, int d) {
        const int decimals = std::max(d, 0);
        char* const at = take(w);
        if (!format_detail::fixedInPlace(value, decimals, 0, false, at, w, true))
            exact(value, at, w, decimals);
    }

    std::string_view view() const { return {line_.data(), size_}; }

  private:
    // Blanks from size_ on.
    std::array<char, kCapacity> line_{};
    std::size_t size_ = 0;

    // The next w characters (blanks); a record longer than the capacity is
    // a layout the program does not have (std::length_error).
    char* take(std::size_t w) {
        if (w > kCapacity - size_) [[unlikely]]
            tooLong();
        char* const at = line_.data() + size_;
        size_ += w;
        return at;
    }

    [[noreturn]] static void tooLong();
    // Fw.d through the exact decimal expansion.
    static void exact(float value, char* at, std::size_t w, int d);
};

}  // namespace kavri
