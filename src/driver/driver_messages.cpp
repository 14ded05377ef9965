/*
 * Writes the driver's error texts to the report unit. The summaries print a count the caller has
 * already added up; the numbered errors also go to noteError, and the caller raises NERR itself.
 */
#include "driver/driver_messages.h"

#include "common/text.h"
#include "platform/unit_format.h"
#include "records/error_message.h"

namespace kavri {

// The caller has already cleared CALCOK, so the deck's later basins are still read and checked but
// not computed.
void inputErrorSummary(ProgramContext& ctx, int16_t NERR) {
    static const Format f = Format::constant(
        "(/,1X,I3,' ERRORS DETECTED IN INPUT DATA FOR BASIN ',A8,/,8X,"
        "' REMAINING DATA WILL BE CHECKED FOR ERRORS.')");
    writeFormatted(ctx.units, ctx.cardio.IOUT, f, {int32_t{NERR}, fixedText(ctx.basin.BNAME, 8)});
}

void calculationErrorSummary(ProgramContext& ctx, int16_t NERR) {
    static const Format f = Format::constant(
        "(/,1X,I3,' ERRORS DETECTED IN CALCULATIONS FOR BASIN ',A8,/,8X,"
        "' REMAINING DATA WILL BE CHECKED FOR ERRORS.')");
    writeFormatted(ctx.units, ctx.cardio.IOUT, f, {int32_t{NERR}, fixedText(ctx.basin.BNAME, 8)});
}

// Reached when either value is zero or below, so an ORIENT of 0 is reported even with a valid
// STMARE.
void stormAreaError(ProgramContext& ctx) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 1 --- STORM AREA AND ORIENTATION',"
        "' MUST BE GIVEN WHEN ISHOYET AREAS ARE GIVEN ON SI',' CARDS')");
    writeMessage(ctx, f, {});
    noteError(ctx, 1, 0);
}

void basinAreaError(ProgramContext& ctx) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 2 --- BOTH BA AND SI CARDS MUST BE',"
        "' USED WHEN BOUNDARY COORDINATES ARE NOT GIVEN.')");
    writeMessage(ctx, f, {});
    noteError(ctx, 2, 0);
}

}  // namespace kavri
