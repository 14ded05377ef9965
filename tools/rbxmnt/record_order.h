// The order of a catalog: by pathname part, A to F, with D parts that are
// dates first and in date order (01FEB1999 after 31JAN1999); pathnames
// without six parts after the others, by text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rbxmnt/series_block.h"

namespace kavri::rbxmnt {

// What the order looks at in a pathname, worked out once for a sort.
struct CatalogKey {
    std::string path;
    std::optional<PathParts> parts;
    std::optional<int32_t> day;  // of a D part that is a date
};

CatalogKey catalogKey(std::string_view path);

bool catalogBefore(const CatalogKey& a, const CatalogKey& b);
bool catalogBefore(std::string_view a, std::string_view b);

}  // namespace kavri::rbxmnt
