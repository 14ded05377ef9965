// The basin's principal-axis orientation, and the normal range of storm
// orientations.
#pragma once

#include "records/basin.h"

namespace kavri {

// An orientation in degrees brought into 135..315: below 135 add 180;
// otherwise above 315 subtract 180.
float normalOrientation(float phi);

// BNDORI: BouNDary ORIentation.
// The orientation, in degrees clockwise from north and within 135..315, of
// the principal axis of the boundary's second moments about the storm
// centre (XSC, YSC), in miles. The basin record is not changed.
float BNDORI(const BASIN& basin);

}  // namespace kavri
