// Upper-case copy of a text (letters a-z only).
#pragma once

#include <string>
#include <string_view>

namespace kavri {

std::string toUpperCase(std::string_view text);

}  // namespace kavri
