// The short names of the record data types, as inquiries and listings show
// them.
#pragma once

#include <cstdint>
#include <string_view>

#include "dbstore/constants.h"

namespace kavri {

// "RTS", "ITS", "PD" or "TXT"; empty for a code that has no name.
constexpr std::string_view dataTypeName(int32_t type) {
    switch (type) {
        case kRegularTimeSeries:
            return "RTS";
        case kIrregularTimeSeries:
            return "ITS";
        case kPairedData:
            return "PD";
        case kTextData:
            return "TXT";
        default:
            return {};
    }
}

}  // namespace kavri
