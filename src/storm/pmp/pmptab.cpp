/*
 * Prints the depth table as read from the cards, completes it with the derived column, then has
 * PMPSIX turn it into one row of increments per isohyet area. The order matters: PMPSIX
 * interpolates between neighbouring columns of PMPDEP, so column 2 must be in place before the
 * first increment is computed. What is printed is also copied to the basin's results.
 */
#include "storm/pmp/pmptab.h"

#include <array>

#include "common/numeric.h"
#include "platform/unit_format.h"
#include "storm/pmp/pmpsix.h"

namespace kavri {

namespace {

// The areas of the HP cards: every standard area but the derived 44.72.
constexpr std::array<int, 6> kCardAreas = {1, 3, 4, 5, 6, 7};
constexpr int kIncrementRows = PmpResults::kRows;

// The sum is formed in 32 bits and then limited, so a long report cannot wrap the 16-bit count.
void addLines(CARDIO& cardio, int count) {
    cardio.LINES = clampInt16(int32_t{cardio.LINES} + count);
}

void printDepths(ProgramContext& ctx) {
    static const Format heading = Format::constant(
        "(/,/,/,27X,' PMP DEPTHS FROM KAV 51',/,/,6X,' AREA',27X,' DURATION',/,4X,"
        "' (SQ. MI.)',8X,' 6-HR     12-HR     24-HR     48-HR     72-HR')");
    static const Format row = Format::constant("(5X,F7.0,5X,5F10.2)");
    const PMPCOM& pmp = ctx.pmpcom;
    writeFormatted(ctx.units, ctx.cardio.IOUT, heading, {});
    addLines(ctx.cardio, 6);
    for (const int j : kCardAreas) {
        std::array<OutValue, 1 + PMPCOM::NDUR> values{pmp.PMPARE(j)};
        for (int k = 1; k <= PMPCOM::NDUR; ++k)
            values[static_cast<std::size_t>(k)] = pmp.PMPDEP(k, j);
        writeFormatted(ctx.units, ctx.cardio.IOUT, row, values);
        addLines(ctx.cardio, 1);
    }
}

// The depths at 44.72 square miles, close to the geometric mean of 10 and 200.
void deriveSecondColumn(PMPCOM& pmp) {
    for (int k = 1; k <= PMPCOM::NDUR; ++k) {
        const float d10 = pmp.PMPDEP(k, 1);
        const float d200 = pmp.PMPDEP(k, 3);
        // For depths of 30 and 21.5 the mean is 25.75 and the correction 8.5 / 8.5 = 1, giving
        // 26.75, a little nearer the depth of the smaller area.
        pmp.PMPDEP(k, 2) = (d10 + d200) / 2.0f + (d10 - d200) / 8.5f;
    }
}

void printIncrements(ProgramContext& ctx, PmpResults& results) {
    static const Format heading =
        Format::constant("(/,/,' STORM AREA',41X,' PMP DEPTHS FOR 6-HOUR INCREMENTS')");
    static const Format row = Format::constant("(1X,F10.0,10X,12F8.2)");
    ISOHYT& iso = ctx.isohyt;
    writeFormatted(ctx.units, ctx.cardio.IOUT, heading, {});
    addLines(ctx.cardio, 3);
    for (int i = 1; i <= kIncrementRows; ++i) {
        // A copy, because PMPSIX clamps its argument in place: ISOARE keeps 25000 while the
        // printed row and the results show 20000.
        float area = iso.ISOARE(i);
        PMPSIX(ctx, area);
        std::array<OutValue, 1 + ISOHYT::NINC> values{area};
        results.areas(i) = area;
        for (int j = 1; j <= ISOHYT::NINC; ++j) {
            // The next PMPSIX call overwrites the storm row of DEPTH, so its increments are copied
            // out before the loop goes on.
            iso.PMPINC(i, j) = iso.DEPTH(iso.ISTM, j);
            results.PMPINC(i, j) = iso.PMPINC(i, j);
            values[static_cast<std::size_t>(j)] = iso.PMPINC(i, j);
        }
        writeFormatted(ctx.units, ctx.cardio.IOUT, row, values);
        addLines(ctx.cardio, 1);
    }
}

}  // namespace

void PMPTAB(ProgramContext& ctx, BasinResults& results) {
    printDepths(ctx);
    deriveSecondColumn(ctx.pmpcom);
    PmpResults& pmp = results.pmp;
    pmp.tabulated = true;
    // Copied after column 2 is derived, so the results hold the completed table.
    pmp.PMPDEP = ctx.pmpcom.PMPDEP;
    pmp.PMPARE = ctx.pmpcom.PMPARE;
    printIncrements(ctx, pmp);
}

}  // namespace kavri
