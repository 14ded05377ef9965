/*
 * Writes the error messages of the card input and counts them. A message function writes a heading
 * and its text, then passes its number to countError. The heading comes from fixedHeading or
 * variableHeading, or is part of the function's own format. Code and card number are normally
 * taken from ctx.cardio as the last read left them, so such a message must be written before
 * another card is read; messages about an earlier card are given its number instead.
 */
#include "cards/validation_messages.h"

#include <string>

#include "common/numeric.h"
#include "common/text.h"
#include "records/error_message.h"

namespace kavri {

namespace {

void write(ProgramContext& ctx, const Format& format, std::initializer_list<OutValue> values) {
    writeMessage(ctx, format, values);
}

// Error number of the message just written, showing the card last read.
void count(ProgramContext& ctx, int number, int16_t& NERR) {
    // Only for messages about the card last read; those about an earlier card call countError
    // themselves with that card's number.
    countError(ctx, number, ctx.cardio.ICARD, NERR);
}

std::string code(const ProgramContext& ctx) {
    return fixedText(ctx.cardio.CURCOD, 2);
}

// The fixed-number heading: an empty line, then the number as it stands,
// the card code and the card number in I4 (I5 when wide).
void fixedHeading(ProgramContext& ctx, int number, bool wide = false) {
    // The number goes out as text under A, which adds no padding, so 6 and 21 both follow ERROR
    // after one blank. Both formats are static and are built once, at the first call.
    static const Format narrow =
        Format::constant("(/,' *** KAVRI ERROR ',A,' --- ',A2,' CARD NO.',I4)");
    static const Format wider =
        Format::constant("(/,' *** KAVRI ERROR ',A,' --- ',A2,' CARD NO.',I5)");
    // The values must stand in the order the format takes them: number, code, card number.
    write(ctx, wide ? wider : narrow,
          {std::to_string(number), code(ctx), int32_t{ctx.cardio.ICARD}});
}

// A message under the fixed-number heading, counted.
void fixedMessage(ProgramContext& ctx, int number, const Format& format,
                  std::initializer_list<OutValue> values, int16_t& NERR) {
    fixedHeading(ctx, number);
    write(ctx, format, values);
    count(ctx, number, NERR);
}

// The variable-number heading of the SD and ST cards: the number in I3.
void variableHeading(ProgramContext& ctx, int number) {
    // I3 pads the number itself, so the text before it ends without a blank. 9 comes out with two
    // blanks after ERROR, where fixedHeading would leave one; two-digit numbers look the same
    // under both.
    static const Format f = Format::constant("(/,' *** KAVRI ERROR',I3,' --- ',A2,' CARD NO.',I4)");
    write(ctx, f, {int32_t{number}, code(ctx), int32_t{ctx.cardio.ICARD}});
}

}  // namespace

void invalidCardError(ProgramContext& ctx, std::string_view positions, int16_t& NERR) {
    static const Format f =
        Format::constant("(/,' INVALID CARD CODE -- DATA IGNORED',/,' CARD NO.',I4,' -- ',A2,A80)");
    write(ctx, f, {int32_t{ctx.cardio.ICARD}, code(ctx), fixedText(positions, 80)});
    // This message shows no error number, so it is counted under 0.
    count(ctx, 0, NERR);
}

void repeatedGroupError(ProgramContext& ctx, int number, int16_t& NERR) {
    static const Format bx = Format::constant(
        "(' BX CARDS HAVE ALREADY BEEN READ FOR THIS BASIN.',/,"
        "' A BN CARD MAY BE MISSING, OR A CARD MAY BE',' OUT OF ORDER.')");
    static const Format by = Format::constant(
        "(' BY CARDS HAVE ALREADY BEEN READ FOR THIS BASIN.',/,"
        "' A BN CARD MAY BE MISSING, OR A CARD MAY BE',' OUT OF ORDER.')");
    fixedHeading(ctx, number);
    // The number also selects the text: 4 gives the BX wording and any other value the BY wording.
    write(ctx, number == 4 ? bx : by, {});
    count(ctx, number, NERR);
}

void basinAreaNotPositiveError(ProgramContext& ctx, float area, int16_t& NERR) {
    static const Format f =
        Format::constant("(' BASIN AREA ON BA CARD IS NOT GREATER THAN ZERO.',/,' AREA = ',F10.3)");
    fixedHeading(ctx, 6);
    write(ctx, f, {area});
    count(ctx, 6, NERR);
}

void depthNotIncreasingError(ProgramContext& ctx, float area, int16_t& NERR) {
    static const Format f =
        Format::constant("(' DEPTH DOES NOT INCREASE WITH DURATION',' FOR AREA =',F8.0)");
    fixedHeading(ctx, 7);
    write(ctx, f, {area});
    count(ctx, 7, NERR);
}

void invalidPmpAreaError(ProgramContext& ctx, float area, int16_t& NERR) {
    // The heading is part of this format, so the 8 in the text and the 8 given to count must be
    // changed together.
    static const Format f = Format::constant(
        "(' *** KAVRI ERROR 8 --- INVALID AREA ON HP CARD NO.',I5,/,"
        "'               PMP AREA =',F8.0)");
    write(ctx, f, {int32_t{ctx.cardio.ICARD}, area});
    count(ctx, 8, NERR);
}

// RDSD calls this once for each bad magnitude, so one pair of SD cards can add up to 12 to NERR.
// I2 has room for values such as 13 or -1.
void magnitudeRangeError(ProgramContext& ctx, int16_t magnitude, int16_t& NERR) {
    static const Format f = Format::constant("(' MAGNITUDE (',I2,') IS NOT IN RANGE 1 TO 12.')");
    variableHeading(ctx, 9);
    write(ctx, f, {int32_t{magnitude}});
    count(ctx, 9, NERR);
}

// RDSD reports a repeat only when no magnitude was out of range, so a pair of cards never brings
// both ERROR 9 and ERROR 10.
void magnitudeRepeatedError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f = Format::constant("(' A RELATIVE MAGNITUDE WAS REPEATED')");
    variableHeading(ctx, 10);
    write(ctx, f, {});
    count(ctx, 10, NERR);
}

void secondSdCardError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f = Format::constant("(' TWO SD CARDS ARE REQUIRED.')");
    // RDSD finds the second card missing from NXTCOD, before reading on, so the heading shows the
    // first SD card.
    variableHeading(ctx, 11);
    write(ctx, f, {});
    count(ctx, 11, NERR);
}

void isohyetAreaError(ProgramContext& ctx, int i, int16_t& NERR) {
    static const Format f = Format::constant(
        "(' AREA FOR ISOHYET ',A1,' (',I2,') IS LESS THAN AREA',' FOR ISOHYET ',A1)");
    const ISOHYT& iso = ctx.isohyt;
    fixedHeading(ctx, 12, true);
    // Labels i and i - 1 are both looked up, so i must be at least 2.
    write(ctx, f, {std::string(1, iso.LABEL(i)), int32_t{i}, std::string(1, iso.LABEL(i - 1))});
    count(ctx, 12, NERR);
}

// The number picks the text. By the chain described for RDST, an interval of 3 gives 13, 25 gives
// 14 (60 leaves a remainder of 10), 400 gives 15 and 100 gives 16 (360 leaves 60).
void intervalError(ProgramContext& ctx, int number, int16_t& NERR) {
    static const Format tooShort =
        Format::constant("(' TIME INTERVAL CANNOT BE LESS THAN 5 MINUTES')");
    static const Format notDividingHour = Format::constant(
        "(' TIME INTERVAL MUST DIVIDE 60 MINUTES INTO EQUAL',' PARTS WITH NO REMAINDER')");
    static const Format tooLong =
        Format::constant("(' TIME INTERVAL MAY NOT BE GREATER THAN 6 HOURS',' (360 MINUTES)')");
    static const Format notDividingSixHours = Format::constant(
        "(' TIME INTERVAL MUST DIVIDE 6 HOURS INTO EQUAL',' PARTS WITH NO REMAINDER')");
    variableHeading(ctx, number);
    switch (number) {
        case 13:
            write(ctx, tooShort, {});
            break;
        case 14:
            write(ctx, notDividingHour, {});
            break;
        case 15:
            write(ctx, tooLong, {});
            break;
        // Stands for 16; any number other than 13 to 15 would also get this text.
        default:
            write(ctx, notDividingSixHours, {});
            break;
    }
    count(ctx, number, NERR);
}

void ratioError(ProgramContext& ctx, int16_t& NERR) {
    // The text gives its limits to two decimals, while the range described for RDST is
    // 0.265..0.355, so a ratio of 0.266 does not bring this message.
    static const Format f = Format::constant(
        "(' 1-HR TO 6-HR RATIO FOR ISOHYET A OF 20000 SQ. MI.',"
        "' STORM MUST BE IN THE RANGE 0.27 TO 0.35')");
    variableHeading(ctx, 17);
    write(ctx, f, {});
    count(ctx, 17, NERR);
}

void peakPositionError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f =
        Format::constant("(' POSITION OF MAXIMUM 6-HR INCREMENT MUST',' BE IN RANGE 5 TO 12')");
    variableHeading(ctx, 18);
    write(ctx, f, {});
    count(ctx, 18, NERR);
}

void arrayDimensionError(ProgramContext& ctx, int16_t MAXN, int16_t& NERR) {
    // MAXN is printed from the argument, so the text follows whatever dimension the caller's array
    // has; the number 19 stands both here and in the call of count.
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 19 --- ARRAY ON CARD NO.',I5,' (',A2,') EXCEEDS DIMENSION OF',"
        "I5)");
    write(ctx, f, {int32_t{ctx.cardio.ICARD}, code(ctx), int32_t{MAXN}});
    count(ctx, 19, NERR);
}

void fieldNotNumberError(ProgramContext& ctx, int k, std::string_view text, int16_t& NERR) {
    static const Format f = Format::constant("(' FIELD',I3,' IS NOT A NUMBER -- ',A8)");
    fixedHeading(ctx, 20);
    write(ctx, f, {int32_t{k}, fixedText(text, 8)});
    count(ctx, 20, NERR);
}

// The text says the format was not changed, so a caller must not store the new one first. RDPU
// keeps to this by calling here in place of the assignment.
void punchFormatError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f = Format::constant("(' INVALID PUNCH FORMAT - FORMAT NOT CHANGED')");
    fixedHeading(ctx, 21);
    write(ctx, f, {});
    count(ctx, 21, NERR);
}

void zwStartDateError(ProgramContext& ctx, int16_t card, std::string_view value, int16_t& NERR) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 24 --- ZW CARD NO.',I4,/,' D PART ',A,"
        "' IS NOT A START DATE SUCH AS 15MAR2024')");
    // An empty D part is shown as (BLANK), since A would print nothing for it and leave a gap in
    // the sentence.
    write(ctx, f, {int32_t{card}, std::string(value.empty() ? "(BLANK)" : value)});
    // The ZW card is checked after the pass's cards are read, when ICARD may belong to a later
    // card, so the card number comes from the caller.
    countError(ctx, 24, card, NERR);
}

void zwPathnameError(ProgramContext& ctx, int16_t card, int length, int16_t& NERR) {
    // The limit of 80 is fixed in the text, unlike the length, so it has to be kept in step with
    // the test that leads here.
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 25 --- ZW CARD NO.',I4,/,"
        "' PARTS A TO F MAKE A PATHNAME OF',I4,' CHARACTERS; THE DATABASE TAKES AT MOST 80')");
    write(ctx, f, {int32_t{card}, int32_t{length}});
    countError(ctx, 25, card, NERR);
}

void subbasinWithoutBasinError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f =
        Format::constant("(' A SUBBASIN MUST FOLLOW THE BN CARD OF ITS BASIN.')");
    fixedMessage(ctx, 26, f, {}, NERR);
}

void tooManySubbasinsError(ProgramContext& ctx, int most, int16_t& NERR) {
    // I3 supplies the blank after THAN as long as the limit has at most two digits.
    static const Format f =
        Format::constant("(' MORE THAN',I3,' SUBBASINS FOR THIS BASIN; THIS ONE IS IGNORED.')");
    fixedMessage(ctx, 27, f, {int32_t{most}}, NERR);
}

void outlineWithoutSubbasinError(ProgramContext& ctx, int16_t& NERR) {
    // One format serves SX and SY because the code is taken from the card last read, which must
    // therefore still be the outline card.
    static const Format f =
        Format::constant("(' ',A2,' CARDS MUST FOLLOW THE SB CARD OF A SUBBASIN.')");
    fixedMessage(ctx, 28, f, {code(ctx)}, NERR);
}

void repeatedOutlineError(ProgramContext& ctx, int16_t& NERR) {
    static const Format f = Format::constant(
        "(' ',A2,' CARDS HAVE ALREADY BEEN READ FOR THIS SUBBASIN.',/,"
        "' AN SB CARD MAY BE MISSING, OR A CARD MAY BE',' OUT OF ORDER.')");
    fixedMessage(ctx, 29, f, {code(ctx)}, NERR);
}

void subbasinOutlineError(ProgramContext& ctx, const Subbasin& subbasin, int16_t& NERR) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 30 --- SB CARD NO.',I4,/,' OUTLINE OF SUBBASIN ',A8,' HAS',I4,"
        "' POINTS; IT NEEDS AT LEAST 3.')");
    // Card number and name come from the Subbasin, where RDSB stored them. The check runs at the
    // end of the pass, when ICARD and CURCOD no longer describe the SB card.
    write(ctx, f,
          {int32_t{subbasin.card}, fixedText(subbasin.SNAME, 8), int32_t{subbasin.points()}});
    countError(ctx, 30, subbasin.card, NERR);
}

}  // namespace kavri
