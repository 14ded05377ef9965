// The ellipse of an isohyet: axis ratio 2.5 and a given area.
#pragma once

namespace kavri {

// ELLAXS: ELLipse AXeS.
// B = sqrt(S / (2.5 * pi)), A = 2.5 * B, so that pi * A * B = S.
void ELLAXS(float S, float& A, float& B);

}  // namespace kavri
