/*
 * Fills a program context with a fixed storm and a basin, so that a search can run on it without
 * reading cards. prepareStorm loads the pattern tables, enters the depths and lets PMPTAB derive
 * the increments in a scratch context, from which only the results are copied back. setBoundary
 * then stores a polygon with its area, and rectangle supplies one in the point order it needs.
 */
#include "search_setup.h"

#include <cmath>
#include <sstream>

#include "storm/pmp/pmptab.h"
#include "storm_oracle.h"

namespace kavri::test {

void prepareStorm(ProgramContext& ctx) {
    readTables(std::string(KAVRI_SOURCE_DIR) + "/data/KAVRIT.DAT", ctx.gentab);
    // Depths for 6, 12, 24, 48 and 72 hours at 10, 200, 1000, 5000, 10000
    // and 20000 square miles (the HP cards of the example deck).
    const float depths[6][5] = {
        {26.0f, 31.0f, 35.0f, 39.5f, 42.0f}, {20.5f, 25.0f, 29.0f, 33.5f, 36.0f},
        {15.0f, 19.5f, 23.5f, 28.0f, 30.5f}, {9.5f, 13.0f, 17.0f, 21.5f, 24.0f},
        {7.5f, 10.5f, 14.0f, 18.5f, 21.0f},  {5.5f, 8.0f, 11.0f, 15.0f, 17.5f}};
    const int columns[6] = {1, 3, 4, 5, 6, 7};
    for (int a = 0; a < 6; ++a) {
        for (int k = 0; k < 5; ++k) ctx.pmpcom.PMPDEP(k + 1, columns[a]) = depths[a][k];
    }
    // The increments table goes to a report of its own.
    std::istringstream in;
    std::ostringstream out;
    ProgramContext tables(in, out);
    tables.units.open(tables.cardio.IOUT, "CON", OpenStatus::Unknown);
    // The base-class reference limits the copy to the ProgramRecords part, so PMPTAB sees the
    // depths just entered while its lines go to the local stream.
    static_cast<ProgramRecords&>(tables) = ctx;
    BasinResults results;
    PMPTAB(tables, results);
    ctx.pmpcom = tables.pmpcom;
    ctx.isohyt.PMPINC = tables.isohyt.PMPINC;
    ctx.stmpar.NPEAK = 3;
    ctx.cardio.LINES = 14;
    ctx.plot.PLTOFF = true;  // as the driver leaves it at each deck
}

void setBoundary(ProgramContext& ctx, const std::vector<std::pair<float, float>>& points, float xsc,
                 float ysc) {
    BASIN& basin = ctx.basin;
    basin.NBND = static_cast<int16_t>(points.size());
    double twice = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        basin.BX(static_cast<int>(i) + 1) = points[i].first;
        basin.BY(static_cast<int>(i) + 1) = points[i].second;
        const auto& next = points[(i + 1) % points.size()];
        // Shoelace term, with the modulo closing the polygon from the last point to the first. The
        // sum is positive only for counter-clockwise points; the reverse order would make BAREA
        // negative.
        twice += double{points[i].first} * next.second - double{next.first} * points[i].second;
    }
    basin.BAREA = static_cast<float>(twice / 2.0);
    basin.SCALE = 1.0f;
    basin.XSC = xsc;
    basin.YSC = ysc;
    basin.BNAME = "OBLONG  ";
}

std::vector<std::pair<float, float>> rectangle(float orientation) {
    const double phi = orientation * 3.14159265358979 / 180.0;
    // Clockwise from north puts the sine on x: at 270 the axis is (-1, 0), due west.
    const double ux = std::sin(phi), uy = std::cos(phi);  // along the axis
    const double vx = -uy, vy = ux;                       // across it, to the left
    std::vector<std::pair<float, float>> corners;
    for (const auto& [s, t] :
         {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
        corners.emplace_back(static_cast<float>(50.0 + 60.0 * s * ux + 15.0 * t * vx),
                             static_cast<float>(50.0 + 60.0 * s * uy + 15.0 * t * vy));
    }
    return corners;
}

}  // namespace kavri::test
