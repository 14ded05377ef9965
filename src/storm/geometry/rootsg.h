// The root of a segment's line with the ellipse that lies on the segment.
#pragma once

#include <cmath>

namespace kavri {

// ROOTSG: ROOT in a SeGment.
// A root R lies strictly between P1 and P2 when |R - P1| < L, |R - P2| < L
// and R != P1, L = |P2 - P1|. FOUND tells whether one does; OUT is the one
// nearer P1 if both do, else the one that does; without one, the root nearer
// P1 (R1 at equal distances).
inline void ROOTSG(double P1, double P2, double& OUT, double R1, double R2, bool& FOUND) {
    const double length = std::fabs(P2 - P1);
    const auto onSegment = [&](double r) {
        return std::fabs(r - P1) < length && std::fabs(r - P2) < length && r != P1;
    };
    const bool in1 = onSegment(R1);
    const bool in2 = onSegment(R2);
    FOUND = in1 || in2;
    if (in1) {
        OUT = in2 && std::fabs(R2 - P1) <= std::fabs(R1 - P1) ? R2 : R1;
    } else if (in2) {
        OUT = R2;
    } else {
        OUT = std::fabs(R2 - P1) < std::fabs(R1 - P1) ? R2 : R1;
    }
}

}  // namespace kavri
