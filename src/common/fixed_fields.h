// Fields of a record whose layout never changes, put in place as the edit
// descriptors Iw and Aw write them, without a format to walk.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kavri {

// Iw into field (w = its size): right-justified, a minus sign before a
// negative value, w asterisks when the value does not fit.
void putIntegerField(std::span<char> field, int64_t value);

// Aw into field (w = its size): the leftmost w characters of a longer text,
// a shorter one right-justified after blanks.
void putTextField(std::span<char> field, std::string_view text);

}  // namespace kavri
