// The storm hyetograph: incremental depth of each interval in time order
// from the start of the storm; 72 hours at 5 minutes fill it.
#pragma once

#include "records/fixed_array.h"

namespace kavri {

inline constexpr int MAXORD = 864;  // values of the hyetograph at the shortest interval

using Hyetograph = Array1<float, MAXORD>;  // HYET

}  // namespace kavri
