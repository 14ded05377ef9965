#include "storm/depth/basavg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "common/numeric.h"
#include "platform/unit_format.h"
#include "records/error_message.h"

namespace kavri {

namespace {

constexpr float kNoDepth = 0.0001f;  // inches; less is no rain
constexpr std::size_t rows = ISOHYT::NROWS;
// Relative difference of two areas within the basin that counts as equal.
constexpr float kAreaRounding = 1.0e-5f;

// Four columns side by side: each lane rounds as the column's own scalar sum
// would, so the volumes are the same to the bit.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
constexpr std::size_t kLanes = 4;

// The volumes of all columns grow by the step from row r to row s (from 1)
// over the frustum mean of their areas: (depth(r) - depth(s)) * frustum / 3,
// four columns at a time and the rest one by one.
void addStep(std::span<const float> DEPTH, int r, int s, float frustum, std::span<float> volume) {
    const std::size_t ncol = volume.size();
    const float* inner = DEPTH.data() + (r - 1);
    const float* outer = DEPTH.data() + (s - 1);
    const auto drop = [&](std::size_t j) { return inner[j * rows] - outer[j * rows]; };
    std::size_t j = 0;
    for (; j + kLanes <= ncol; j += kLanes) {
        const Lanes d = {drop(j), drop(j + 1), drop(j + 2), drop(j + 3)};
        Lanes v;
        std::memcpy(&v, volume.data() + j, sizeof v);
        v += d * frustum / 3.0f;
        std::memcpy(volume.data() + j, &v, sizeof v);
    }
    for (; j < ncol; ++j) volume[j] += drop(j) * frustum / 3.0f;
}

// The successor of row r in the order list, or 0 when the list leaves the
// rows.
int nextRow(const Array1<int16_t, ISOHYT::NROWS>& NXTISO, int r) {
    const int s = NXTISO(r);
    return s >= 1 && s <= ISOHYT::NROWS ? s : 0;
}

void reportDecrease(ProgramContext& ctx, float a1, float a2) {
    static const Format message = Format::constant(
        "(/' *** KAVRI ERROR 3 --- AREA WITHIN BASIN DOES NOT',"
        "' INCREASE WITH ISOHYET SIZE.  A1 =',F8.2,', A2 =',F8.2/)");
    writeMessage(ctx, message, {a1, a2});
}

}  // namespace

void BASAVG(ProgramContext& ctx, const BasavgRequest& request, std::span<float> AVGDEP,
            int16_t& NERR) {
    const int16_t NCOL = request.NCOL;
    const std::span<const float> DEPTH = request.DEPTH;
    const Array1<float, ISOHYT::NROWS>& AREAIN = request.AREAIN;
    const Array1<int16_t, ISOHYT::NROWS>& NXTISO = request.NXTISO;
    const float BAREA = request.BAREA;
    const std::size_t ncol = std::min(
        {static_cast<std::size_t>(std::max<int16_t>(NCOL, 0)), DEPTH.size() / rows, AVGDEP.size()});
    const auto depth = [&](int r, std::size_t j) { return DEPTH[j * rows + (r - 1)]; };
    const int links = ctx.isohyt.NISO;
    const int outermost = std::clamp<int>(ctx.isohyt.NISO, 1, ISOHYT::NROWS);

    // Areas within the basin must not shrink as the isohyets grow. Two
    // isohyets that both hold the whole basin can differ in the last bits of
    // their computed areas; such a difference is rounding, not a decrease.
    for (int r = 1, n = 0; n < links; ++n) {
        const int s = nextRow(NXTISO, r);
        if (s == 0) break;
        if (AREAIN(r) - AREAIN(s) > kAreaRounding * AREAIN(r)) {
            reportDecrease(ctx, AREAIN(r), AREAIN(s));
            countError(ctx, 3, 0, NERR);
        }
        r = s;
    }
    std::fill(AVGDEP.begin(), AVGDEP.begin() + static_cast<std::ptrdiff_t>(ncol), 0.0f);
    if (NERR != 0 || ncol == 0) return;

    // Reach of the storm: the area within the basin of the first isohyet
    // without rain (or of the last one).
    int reach = 1;
    for (int n = 0; n < links && depth(reach, 0) > kNoDepth; ++n) {
        const int s = nextRow(NXTISO, reach);
        if (s == 0) break;
        reach = s;
    }
    const float basinArea = BAREA;
    if (AREAIN(reach) <= 0.0f || !(basinArea > 0.0f)) return;

    // The volumes build up in AVGDEP, step by step along the list: each
    // column adds the same steps in the same order, and the frustum mean of
    // a step serves every column.
    const std::span<float> volume = AVGDEP.first(ncol);
    for (std::size_t j = 0; j < ncol; ++j) volume[j] = depth(outermost, j) * AREAIN(outermost);
    for (int r = 1, n = 0; n < links; ++n) {
        const int s = nextRow(NXTISO, r);
        if (s == 0) break;
        const float ar = AREAIN(r);
        const float as = AREAIN(s);
        addStep(DEPTH, r, s, ar + as + std::sqrt(ar * as), volume);
        r = s;
    }
    for (float& v : volume) v = v / basinArea;
}

}  // namespace kavri
