// The window most store tests hand to ZPTDTS: the series /A/B/C//E/F/ (E
// named by the interval) in inches, period cumulative.
#pragma once

#include <cstdint>
#include <span>

#include "timeseries/regular_store.h"

namespace kavri::test {

inline ZptdtsRequest windowOfABCF(int32_t startDay, int16_t startMinutes, int32_t endDay,
                                  int16_t endMinutes, int32_t interval,
                                  std::span<const float> values) {
    return {.partA = "A",
            .NA = 1,
            .partB = "B",
            .NB = 1,
            .partC = "C",
            .NC = 1,
            .partF = "F",
            .NF = 1,
            .startDay = startDay,
            .startMinutes = startMinutes,
            .endDay = endDay,
            .endMinutes = endMinutes,
            .interval = interval,
            .values = values,
            .units = "IN",
            .type = "PER-CUM"};
}

}  // namespace kavri::test
