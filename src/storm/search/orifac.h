// Reduction of the storm depths for an orientation away from the preferred
// one.
#pragma once

namespace kavri {

// ORIFAC: ORIentation FACtor.
// Brings ORIENT into 135..315 in place (below 135 add 180, otherwise above
// 315 subtract 180) and returns the factor for the departure D from PREFOR
// (taken as read; a departure over 90 counts as 180 - D): 1 up to 40
// degrees, then falling linearly to 0.85 at 65 degrees and beyond, the
// reduction growing from none at 300 square miles to full at 3000.
float ORIFAC(float& ORIENT, float PREFOR, float SA);

}  // namespace kavri
