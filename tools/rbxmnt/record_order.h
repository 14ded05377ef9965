// The order of a catalog: by pathname part, A to F, with D parts that are
// dates first and in date order (01FEB1999 after 31JAN1999); pathnames
// without six parts after the others, by text; equal parts by the whole
// pathname.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kavri::rbxmnt {

// The indices of the pathnames in that order. Each pathname is split once
// and each distinct part ranked once, so that the sort compares numbers.
std::vector<std::size_t> catalogOrder(const std::vector<std::string_view>& paths);

}  // namespace kavri::rbxmnt
