// Values as text: the shortest decimal form that reads back as the same
// 32-bit float, and reading one back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavri::rbxmnt {

std::string valueText(float value);

// The whole text (blanks around it ignored, a leading + allowed) as a float.
std::optional<float> parseValue(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

}  // namespace kavri::rbxmnt
