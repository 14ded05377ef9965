// Values as text: the shortest decimal form that reads back as the same
// 32-bit float, or seven significant digits for reading by eye, and reading
// one back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavri::rbxmnt {

std::string valueText(float value);

// At most seven significant digits, trailing zeros dropped ("0.1", "32.005",
// "1.234568e+07").
std::string shownValueText(float value);

// The whole text (blanks around it ignored, a leading + allowed) as a float.
std::optional<float> parseValue(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

}  // namespace kavri::rbxmnt
