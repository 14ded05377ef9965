/*
 * Recomputes in plain form the depths, basin averages and printed lines of a storm, as expected
 * values to compare with a program's results. Tables read from a file feed the percentages, which
 * are scaled by the orientation factor into depths; the isohyet areas within the basin then turn
 * those depths into averages. The helpers that need program records work on copies, so the
 * caller's state is left alone, and only the table reader fills an object passed in. Rows and
 * increments count from 1 in the records and from 0 in the arrays here, hence the many offsets of
 * one.
 */
#include "storm_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "storm/geometry/bndxfm.h"
#include "storm/geometry/ellaxs.h"
#include "storm/geometry/ellbas.h"
#include "storm/pmp/pmpsix.h"

namespace kavri::test {

namespace {

const std::array<float, 19> kIsohyetAreas = {10,    25,    50,    100,   175,  300,  450,
                                             700,   1000,  1500,  2150,  3000, 4500, 6500,
                                             10000, 15000, 25000, 40000, 60000};

std::vector<float> fieldsOf(const std::string& line) {
    std::vector<float> values;
    // Fields are eight columns wide with no separator, and the last may be shorter. A blank field
    // makes std::stof throw, so trailing blanks that reach into a new field are not tolerated.
    for (std::size_t p = 0; p < line.size(); p += 8) {
        values.push_back(std::stof(line.substr(p, 8)));
    }
    return values;
}

}  // namespace

void readTables(const std::string& path, GENTAB& gen) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::string line;
    // One table row spans two lines that together must hold 19 values, one per isohyet. Any other
    // total throws, so a misaligned file stops the test instead of shifting values.
    const auto row = [&]() {
        std::vector<float> values;
        for (int part = 0; part < 2; ++part) {
            std::getline(file, line);
            const std::vector<float> more = fieldsOf(line);
            values.insert(values.end(), more.begin(), more.end());
        }
        if (values.size() != 19) throw std::runtime_error("row of " + path + " is short");
        return values;
    };
    for (int m = 1; m <= 5; ++m) {
        std::getline(file, line);  // title
        for (int k = 1; k <= 33; ++k) {
            const std::vector<float> values = row();
            for (int i = 1; i <= 19; ++i) {
                // The fifth table has an array of its own; the first four share one, indexed by
                // table.
                if (m <= 4) {
                    gen.GTAB(i, k, m) = values[static_cast<std::size_t>(i - 1)];
                } else {
                    gen.GTAB5(i, k) = values[static_cast<std::size_t>(i - 1)];
                }
            }
        }
    }
}

// One half turn at most, which is enough for inputs from -45 to 495. The limits 135 and 315
// themselves stay as they are.
float normalised(float orient) {
    if (orient < 135.0f) return orient + 180.0f;
    if (orient > 315.0f) return orient - 180.0f;
    return orient;
}

float orientationFactor(float orient, float prefor, float sa) {
    float d = std::fabs(prefor - normalised(orient));
    // An axis has no direction, so departures beyond 90 fold back: 315 against 145 is 170 apart
    // and counts as 10. With a preferred orientation of 0 the result can be negative, which the
    // next test takes as no reduction.
    if (d > 90.0f) d = 180.0f - d;
    if (d <= 40.0f) return 1.0f;
    // Departure grows from 0 at 40 degrees to 1 at 65, size from 0 at 300 square miles to 1 at
    // 3000. At 52.5 degrees and 1650 square miles both are 0.5, giving 1 - 0.15 * 0.25 = 0.9625.
    const float departure = std::min(1.0f, (d - 40.0f) / 25.0f);
    const float size = std::clamp((sa - 300.0f) / 2700.0f, 0.0f, 1.0f);
    return 1.0f - 0.15f * departure * size;
}

// Interpolates linearly in the logarithm of the storm area between the two tabulated areas around
// sa, which must be positive. The search relies on ascending areas and stops at the last pair, so
// an area outside the table is extrapolated from the nearest pair.
float patternPercent(const GENTAB& gen, int i, int m, float sa) {
    int upper = 2;
    while (upper < 33 && gen.STAREA(upper) < sa) ++upper;
    const float lo = gen.STAREA(upper - 1);
    const float hi = gen.STAREA(upper);
    const float w = std::log(sa / lo) / std::log(hi / lo);
    return gen.GTAB(i, upper - 1, m) * (1.0f - w) + gen.GTAB(i, upper, m) * w;
}

StormDepths stormDepths(const GENTAB& gen, const Increments& inc, float sa, float orient,
                        float prefor, const Areas& areas, float basinArea, int errorsBefore) {
    StormDepths out;
    const float factor = orientationFactor(orient, prefor, sa);
    // The isohyet inside which the storm area lies is the first larger one.
    int outer = 2;
    while (kIsohyetAreas[static_cast<std::size_t>(outer - 1)] <= sa) ++outer;
    const float lnIn = std::log(kIsohyetAreas[static_cast<std::size_t>(outer - 2)]);
    const float lnOut = std::log(kIsohyetAreas[static_cast<std::size_t>(outer - 1)]);
    const float w = (std::log(sa) - lnIn) / (lnOut - lnIn);
    for (int j = 0; j < 12; ++j) {
        const float increment = factor * inc[static_cast<std::size_t>(j)];
        // Increments 5 to 12 all use table 4.
        const int table = std::min(j + 1, 4);
        for (int i = 0; i < 19; ++i) {
            out.depth[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                patternPercent(gen, i + 1, table, sa) / 100.0f * increment;
        }
        const auto at = [&](int row) {
            return out.depth[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j)];
        };
        // Only the first three increments vary across the storm area's edge by interpolation; from
        // the fourth on, the storm row carries the full increment.
        out.depth[19][static_cast<std::size_t>(j)] =
            j < 3 ? at(outer - 1) * (1.0f - w) + at(outer) * w : increment;
    }

    // Rows in order of area: the storm row just inside the first larger isohyet.
    std::vector<int> order(19);
    std::iota(order.begin(), order.end(), 1);
    // Row 20 goes in after the first outer - 1 isohyets: for 400 square miles, between rows 6 and
    // 7. Row 19 therefore stays last, as the volume sum below expects.
    order.insert(order.begin() + (outer - 1), 20);
    const auto area = [&](int row) { return areas[static_cast<std::size_t>(row - 1)]; };
    for (std::size_t n = 1; n < order.size(); ++n) {
        // Equal areas are allowed, as happens once isohyets enclose the whole basin; only a strict
        // decrease is recorded.
        if (area(order[n]) < area(order[n - 1])) {
            out.decreases.emplace_back(area(order[n - 1]), area(order[n]));
        }
    }
    // An error here or earlier leaves the averages at their initial zeros, while the depths
    // already filled in are still returned.
    if (errorsBefore + static_cast<int>(out.decreases.size()) > 0) return out;
    const auto depth = [&](int row, int j) {
        return out.depth[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j)];
    };
    // Looks for the first row, going outwards, that is dry in the first increment. If even that
    // row, or the outermost when none is dry, covers none of the basin, the averages stay zero.
    const auto dry =
        std::find_if(order.begin(), order.end(), [&](int row) { return depth(row, 0) <= 0.0001f; });
    if (area(dry == order.end() ? order.back() : *dry) <= 0.0f) return out;
    for (int j = 0; j < 12; ++j) {
        // Starts with the outermost depth over its whole area, then adds a frustum for each step
        // inwards. Areas 1 and 4 with a drop of 1 inch add (1 + 4 + 2) / 3 = 7/3. Nothing is added
        // above the innermost isohyet, whose depth counts as uniform inside it.
        float volume = depth(19, j) * area(19);
        for (std::size_t n = 1; n < order.size(); ++n) {
            const float a = area(order[n - 1]);
            const float b = area(order[n]);
            volume +=
                (depth(order[n - 1], j) - depth(order[n], j)) * (a + b + std::sqrt(a * b)) / 3.0f;
        }
        out.average[static_cast<std::size_t>(j)] = volume / basinArea;
    }
    return out;
}

Areas areasAt(const BASIN& basin, float orient, const Areas& sizes) {
    // The turned boundary is written into this copy, and must be there before ELLBAS measures any
    // ellipse against it.
    BASIN turned = basin;
    BNDXFM({.N = turned.NBND,
            .X = turned.BX.values(),
            .Y = turned.BY.values(),
            .PHI = orient,
            .XC = turned.XSC,
            .YC = turned.YSC,
            .SCL = turned.SCALE},
           turned.XS.values(), turned.YS.values());
    Areas result{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        float a = 0.0f;
        float b = 0.0f;
        ELLAXS(sizes[i], a, b);
        result[i] = ELLBAS(
            {.A = a, .B = b, .X = turned.XS.values(), .Y = turned.YS.values(), .N = turned.NBND});
    }
    return result;
}

Increments increments(const ProgramRecords& records, float sa) {
    // PMPSIX writes its results into the records it is given, so it runs on a copy; the increments
    // are then read from row 20 of DEPTH.
    ProgramRecords scratch = records;
    PMPSIX(scratch, sa);
    Increments inc{};
    for (int j = 1; j <= 12; ++j)
        inc[static_cast<std::size_t>(j - 1)] = scratch.isohyt.DEPTH(20, j);
    return inc;
}

std::string fixed(float value, int w, int d) {
    // v * 10^d is exact in double for a REAL, so the floor rounds ties away.
    const double scale = std::pow(10.0, d);
    const double magnitude =
        std::floor(std::fabs(static_cast<double>(value)) * scale + 0.5) / scale;
    char buffer[64];
    // The sign comes from the unrounded value, so -0.004 with two decimals prints as -0.00. With d
    // = 0 the format adds the point itself: 270 becomes "270.".
    std::snprintf(buffer, sizeof buffer, d == 0 ? "%s%.*f." : "%s%.*f", value < 0.0f ? "-" : "", d,
                  magnitude);
    std::string text = buffer;
    const std::size_t zero = text.find("0.");
    if (static_cast<int>(text.size()) > w && zero != std::string::npos && zero <= 1) {
        text.erase(zero, 1);
    }
    if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string scanRow(float sa, float orient, const Increments& avg, float sum) {
    // The widths add up to 128 columns: 1 + 8 + 10 + 2, twelve fields of 8, and 11 for the sum.
    std::string line = " " + fixed(sa, 8, 0) + fixed(orient, 10, 0) + "  ";
    for (const float v : avg) line += fixed(v, 8, 2);
    return line + fixed(sum, 11, 2);
}

std::string isohyetRow(char label, float area, float within, const Increments& depth) {
    std::string line = std::string(" ") + label + fixed(area, 7, 0) + fixed(within, 10, 0) + "  ";
    for (const float v : depth) line += fixed(v, 8, 2);
    return line;
}

std::string averageRow(const Increments& avg) {
    // The label fills 21 columns, as much as the label, areas and gap of an isohyet row, so the
    // averages stand under the depths.
    std::string line = " AVERAGE DEPTH       ";
    for (const float v : avg) line += fixed(v, 8, 2);
    return line;
}

// Rendered by gfortran from the layout of the heading.
std::vector<std::string> scanHeading(const std::string& title, int npeak) {
    char peak[8];
    std::snprintf(peak, sizeof peak, "%3d", npeak);
    return {
        "",
        "",
        std::string(43, ' ') + title,
        std::string(117, ' ') + " SUM OF DEPTHS",
        "             ORIEN-" + std::string(99, ' ') + " FOR" + peak + " PEAK",
        " STORM AREA  TATION                        BASIN-AVERAGED INCREMENTAL DEPTHS FOR 6-HR "
        "PERIODS                          6-HR PERIODS",
        "",
    };
}

std::vector<std::string> stormHeading(const std::string& name, float sa, float orient, float prefor,
                                      float xsc, float ysc) {
    return {
        "",
        "",
        std::string(41, ' ') + " PROBABLE MAXIMUM STORM FOR " + name,
        std::string(18, ' ') + " STORM AREA =" + fixed(sa, 7, 0) + " SQ. MI.,   ORIENTATION =" +
            fixed(orient, 5, 0) + ",   PREFERRED ORIENTATION =" + fixed(prefor, 5, 0),
        std::string(33, ' ') + " STORM CENTER COORDINATES,   X =" + fixed(xsc, 10, 1) +
            ",  Y =" + fixed(ysc, 10, 1),
        "             AREA",
        " ISOHYET    WITHIN",
        "   AREA      BASIN                              DEPTHS (INCHES) FOR 6-HOUR INCREMENTS "
        "OF PMS",
        " (SQ.MI.)  (SQ.MI.)        1       2       3       4       5       6       7       8    "
        "   9      10      11      12",
        "",
    };
}

}  // namespace kavri::test
