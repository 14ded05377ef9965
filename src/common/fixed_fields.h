// Fields of a record whose layout never changes, put in place as the edit
// descriptors Iw and Aw write them, without a format to walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kavri {

// Iw into field (w = its size): right-justified, a minus sign before a
// negative value, w asterisks when the value does not fit.
void putIntegerField(std::span<char> field, int64_t value);

// Aw into field (w = its size): the leftmost w characters of a longer text,
// a shorter one right-justified after blanks.
inline void putTextField(std::span<char> field, std::string_view text) {
    if (text.size() == field.size()) {  // the usual text, of the field's width
        std::copy_n(text.begin(), text.size(), field.begin());
        return;
    }
    const std::size_t n = std::min(text.size(), field.size());
    const std::size_t blanks = field.size() - n;
    std::fill_n(field.begin(), blanks, ' ');
    std::copy_n(text.begin(), n, field.begin() + static_cast<std::ptrdiff_t>(blanks));
}

}  // namespace kavri
