// Fields of a record whose layout never changes, appended as the edit
// descriptors Iw and Aw write them, without a format to walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

// Iw: right-justified, a minus sign before a negative value, w asterisks
// when the value does not fit.
void appendIntegerField(std::string& record, int64_t value, int width);

// Aw: the leftmost w characters of a longer text, a shorter one
// right-justified.
void appendTextField(std::string& record, std::string_view text, std::size_t width);

}  // namespace kavri
