// Linking the storm-area row into the isohyet order list and out again, for
// the basin averages of the depth-duration table. The storm search keeps its
// own pair for the 6-hour depths; it calls this stage, so this stage cannot
// call into it.
#pragma once

#include "records/isohyets.h"

namespace kavri::temporal {

// LNKSTM: the storm row ISTM goes in front of the first isohyet (from the
// second) whose area exceeds SA; an isohyet of area SA stays in front of it.
// Nothing is linked when no isohyet is larger.
void LNKSTM(ISOHYT& isohyt, float SA);

// UNLSTM: takes the storm row out of the list again (NXTISO(ISTM) = -1).
// Does nothing when the row is not linked.
void UNLSTM(ISOHYT& isohyt);

}  // namespace kavri::temporal
