/*
 * Prints a computed storm in two steps, the heading and then the isohyet rows with the basin
 * averages. Nothing is calculated here: areas and depths come from ISOHYT and the averages from
 * the caller, so they must already belong to the same storm. Each step adds its lines to LINES to
 * match its formats.
 */
#include "storm/search/storm_table.h"

#include <string>
#include <vector>

#include "platform/unit_format.h"
#include "storm/search/report_lines.h"

namespace kavri {

void printStormHeading(ProgramContext& ctx, float SA) {
    static const Format storm = Format::constant(
        "(/,/,41X,' PROBABLE MAXIMUM STORM FOR ',A8/18X,' STORM AREA =',F7.0,"
        "' SQ. MI.,   ORIENTATION =',F5.0,',   PREFERRED ORIENTATION =',F5.0/33X,"
        "' STORM CENTER COORDINATES,   X =',F10.1,',  Y =',F10.1)");
    static const Format table = Format::constant(
        "(12X,' AREA'/' ISOHYET    WITHIN'/'   AREA      BASIN',29X,"
        "' DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS'/' (SQ.MI.)  (SQ.MI.)',1X,12I8/)");
    const BASIN& basin = ctx.basin;
    writeFormatted(ctx.units, ctx.cardio.IOUT, storm,
                   {basin.BNAME, SA, ctx.stmpar.ORIENT, ctx.stmpar.PREFOR, basin.XSC, basin.YSC});
    // Two empty lines and three lines of text.
    addLines(ctx.cardio, 5);
    std::vector<OutValue> numbers;
    for (int32_t j = 1; j <= ISOHYT::NINC; ++j) numbers.emplace_back(j);
    writeFormatted(ctx.units, ctx.cardio.IOUT, table, numbers);
    // Four lines of column heading and the empty line from the last slash.
    addLines(ctx.cardio, 5);
}

void printIsohyetTable(ProgramContext& ctx, const AverageDepths& AVGDEP) {
    static const Format row = Format::constant("(1X,A1,F7.0,F10.0,2X,12F8.2)");
    static const Format average = Format::constant("(/' AVERAGE DEPTH       ',12F8.2)");
    const ISOHYT& iso = ctx.isohyt;
    // Stopping at NISO leaves out the storm row, which is kept at ISTM.
    for (int i = 1; i <= iso.NISO; ++i) {
        std::vector<OutValue> values{std::string(1, iso.LABEL(i)), iso.ISOARE(i), iso.AREAIN(i)};
        for (int j = 1; j <= ISOHYT::NINC; ++j) values.emplace_back(iso.DEPTH(i, j));
        writeFormatted(ctx.units, ctx.cardio.IOUT, row, values);
    }
    addLines(ctx.cardio, iso.NISO);
    std::vector<OutValue> values;
    for (int j = 1; j <= ISOHYT::NINC; ++j) values.emplace_back(AVGDEP(j));
    writeFormatted(ctx.units, ctx.cardio.IOUT, average, values);
    // The format opens with a slash, so an empty line comes before the averages.
    addLines(ctx.cardio, 2);
}

}  // namespace kavri
