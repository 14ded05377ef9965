// The root of a segment's line with the ellipse that lies on the segment.
#pragma once

namespace kavri {

// ROOTSG: ROOT in a SeGment.
// A root R lies strictly between P1 and P2 when |R - P1| < L, |R - P2| < L
// and R != P1, L = |P2 - P1|. FOUND tells whether one does; OUT is the one
// nearer P1 if both do, else the one that does; without one, the root nearer
// P1 (R1 at equal distances).
void ROOTSG(double P1, double P2, double& OUT, double R1, double R2, bool& FOUND);

}  // namespace kavri
