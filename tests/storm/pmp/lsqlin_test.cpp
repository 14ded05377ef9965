#include "storm/pmp/lsqlin.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kavri {
namespace {

TEST(Lsqlin, LinesWorkedByHand) {
    struct Case {
        std::vector<float> x;
        std::vector<float> y;
        int16_t n;
        float a;
        float b;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2}, {3, 5, 7}, 3, 3.0f, 2.0f},  // on the line y = 3 + 2x
        // Sx 10, Sy 11, Sxx 30, Sxy 33: B = 5.5/5, A = (11 - 11)/4.
        {{1, 2, 3, 4}, {1, 3, 2, 5}, 4, 0.0f, 1.1f},
        // Sx 6, Sy 9, Sxx 20, Sxy 8: B = -10/8, A = (9 + 7.5)/3; the fourth
        // point is beyond N.
        {{0, 2, 4, 100}, {5, 4, 0, 100}, 3, 5.5f, -1.25f},
    };
    for (const auto& c : cases) {
        float a = -1.0f;
        float b = -1.0f;
        LSQLIN(c.x, c.y, c.n, a, b);
        EXPECT_NEAR(a, c.a, 1e-5f);
        EXPECT_NEAR(b, c.b, 1e-5f);
    }
}

TEST(Lsqlin, MorePointsThanTheTableHoldsAreRefused) {
    const std::vector<float> x = {0, 1};
    float a = 0.0f;
    float b = 0.0f;
    EXPECT_THROW(LSQLIN(x, x, 3, a, b), std::out_of_range);
}

}  // namespace
}  // namespace kavri
