// The order of a catalog: by pathname part, A to F, with D parts that are
// dates first and in date order (01FEB1999 after 31JAN1999); pathnames
// without six parts after the others, by text.
#pragma once

#include <string_view>

namespace kavri::rbxmnt {

bool catalogBefore(std::string_view a, std::string_view b);

}  // namespace kavri::rbxmnt
