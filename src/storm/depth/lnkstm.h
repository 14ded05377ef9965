// The storm-area row in the order of the isohyets by area.
#pragma once

#include "records/isohyets.h"

namespace kavri {

// LNKSTM: LiNK the STorM row.
// Links row ISTM into NXTISO in front of the first isohyet k = 2..NISO whose
// area exceeds SA (an isohyet of equal area stays in front of it). Nothing
// is linked when no isohyet is larger.
void LNKSTM(ISOHYT& iso, float SA);

// UNLSTM: UNLink the STorM row.
// Takes row ISTM out of NXTISO again (its entry becomes -1). Nothing changes
// when the row is not linked.
void UNLSTM(ISOHYT& iso);

// The isohyet that follows the linked storm row, or 0 when the row is not
// linked.
int linkedSuccessor(const ISOHYT& iso);

}  // namespace kavri
