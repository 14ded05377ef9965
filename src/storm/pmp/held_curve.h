// HeldCurve: a curve that CRVFIT has fitted, read at many points as CRVINT
// reads it with IEXTR = 1 (held at the end values outside the table).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "records/context.h"
#include "storm/pmp/crvcom.h"

namespace kavri {

class HeldCurve {
  public:
    // The NVAL points X, Y that CRVFIT fitted into crvcom. Both must outlive
    // the curve, and crvcom is not fitted again while the curve is read.
    HeldCurve(ProgramContext& ctx, CRVCOM& crvcom, std::span<const float> X,
              std::span<const float> Y, int16_t NVAL);

    // The curve at XIN, bit for bit what CRVINT with IEXTR = 1 returns after
    // the same earlier readings: the cubic of each interval is set up once,
    // and the slope is not computed. A table CRVINT would refuse or find too
    // short, or one of more than kMaxPoints points, goes to CRVINT itself,
    // with its messages.
    float at(float XIN);

    static constexpr int kMaxPoints = 32;

  private:
    struct Cubic {
        float t1 = 0.0f;  // the tangent at the interval's start
        float c2 = 0.0f;
        float c3 = 0.0f;
    };
    float interpolated(float XIN);
    ProgramContext& ctx_;
    CRVCOM& crvcom_;
    std::span<const float> X_;
    std::span<const float> Y_;
    int16_t NVAL_;
    bool direct_ = false;  // read here rather than by CRVINT
    std::array<Cubic, kMaxPoints - 1> cubic_{};
};

}  // namespace kavri
