// The pathname of the first block a store writes: the parts of the ZW card,
// the block's start date as its D part and the interval's name as E.
#pragma once

#include <cstdint>
#include <string>

#include "export/zw_parts.h"

namespace kavri {

// "/A/B/C/01JAN1999/1HOUR/F/" for a series whose first value falls on the
// day startDay; empty when the day has no date or the interval no name.
std::string firstBlockPathname(const ZwParts& parts, int32_t startDay, int32_t interval);

}  // namespace kavri
