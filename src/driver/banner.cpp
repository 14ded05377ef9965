/*
 * Prints the opening page of the output: two boxes side by side, then, unless switched off, the
 * program name in block letters. BANNER writes to the unit in ctx.cardio.IOUT through fixed
 * formats, whose literal text and field widths must add up to the same box width on each line. It
 * also sets the line count in ctx.cardio, so a change to the number of box lines must be carried
 * into kBannerLines.
 */
#include "driver/banner.h"

#include <array>
#include <string>

#include "common/text.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

// Nine box lines and five empty ones. The block letters are not counted.
constexpr int kBannerLines = 14;

// The right box is 39 wide, less a star at each side.
constexpr std::size_t kAboutWidth = 37;

// The right box's five lines, centred in 37 characters.
constexpr std::array<std::string_view, 5> kAbout = {
    "KAVRI - HYDROLOGIC DESIGN STORMS",   "ELLIPTICAL ISOHYETAL PATTERNS",
    "PLACED FOR MAXIMUM BASIN DEPTH",     "HYETOGRAPHS TO CARDS AND RBX FILES",
    "CHECK THE TABLES BEFORE DESIGN USE",
};

// The program name in block letters, 7 x 7 each, every glyph drawn with its
// own character.
constexpr std::array<std::array<std::string_view, 7>, 5> kGlyphs = {{
    {"KK   KK", "KK  KK ", "KK KK  ", "KKKK   ", "KK KK  ", "KK  KK ", "KK   KK"},
    {"  AAA  ", " AA AA ", "AA   AA", "AA   AA", "AAAAAAA", "AA   AA", "AA   AA"},
    {"VV   VV", "VV   VV", "VV   VV", "VV   VV", " VV VV ", "  VVV  ", "   V   "},
    {"RRRRRR ", "RR   RR", "RR   RR", "RRRRRR ", "RR RR  ", "RR  RR ", "RR   RR"},
    {"IIIIIII", "  III  ", "  III  ", "  III  ", "  III  ", "  III  ", "IIIIIII"},
}};

// Each line: the left box (41 wide, from column 2), 50 blanks, a blank and
// the right box (39 wide).
const Format& edgeLine() {
    // The first column is the printer's carriage control, so a line is 1 + 41 + 50 + 1 + 39 = 132
    // columns. Being static, the format is built on the first call and then reused, as are those
    // below.
    static const Format f = Format::constant("(A1,A41,50X,1X,A39)");
    return f;
}
const Format& textLine() {
    static const Format f = Format::constant("(1X,'*',A39,'*',50X,1X,'*',A37,'*')");
    return f;
}
const Format& revisionLine() {
    // The literal (19), the revision (9) and the blanks (11) fill the 39 columns between the
    // stars; widening one means narrowing another.
    static const Format f =
        Format::constant("(1X,'*','           REVISED ',A9,11X,'*',50X,1X,'*',A37,'*')");
    return f;
}
const Format& dateLine() {
    // The 39 inner columns are 11 for the first label, 10 for the date, 9 for the time label, 8
    // for the time and 1 blank. I2.2 keeps leading zeros, so the width does not change with the
    // values.
    static const Format f = Format::constant(
        "(1X,'*','  RUN DATE ',I2.2,'/',I2.2,'/',I4,'    TIME ',I2.2,':',I2.2,':',I2.2,1X,'*',"
        "50X,1X,'*',A37,'*')");
    return f;
}
const Format& emptyLines() {
    // Four slashes end four records and the format's end closes a fifth, which makes five empty
    // lines.
    static const Format f = Format::constant("(/,/,/,/)");
    return f;
}
const Format& letterLine() {
    // Five letters of 7 with four gaps of 2 take 43 columns, which leaves 44 on each side of the
    // 131 after the control column.
    static const Format f = Format::constant("(1X,44X,A7,2X,A7,2X,A7,2X,A7,2X,A7)");
    return f;
}

std::string blank(std::size_t n) {
    return std::string(n, ' ');
}

std::string about(std::size_t i) {
    const std::string_view text = kAbout.at(i);
    // An odd blank goes to the right: a text of 32 characters leaves 5, so 2 before and 3 after. A
    // text must not be longer than kAboutWidth, because the unsigned subtraction would wrap round.
    const std::size_t left = (kAboutWidth - text.size()) / 2;
    return blank(left) + std::string(text) + blank(kAboutWidth - left - text.size());
}

}  // namespace

void BANNER(ProgramContext& ctx, int16_t ISW, std::string_view REV) {
    // Read once, so that the date and time printed belong to the same moment.
    const ClockTime now = ctx.clock.now();
    UnitTable& units = ctx.units;
    const int out = ctx.cardio.IOUT;
    // This text and the month below are padded by hand to exactly 39 characters, the width of the
    // A39 field, which keeps them centred.
    const std::string left = "    PROBABLE MAXIMUM STORM  (KAVRI)    ";
    const std::string month = "             NOVEMBER 1982             ";

    // The "1" in the control column starts a new page; the closing edge passes a blank there for
    // ordinary spacing.
    writeFormatted(units, out, edgeLine(),
                   {std::string("1"), std::string(41, '*'), std::string(39, '*')});
    writeFormatted(units, out, textLine(), {blank(39), blank(37)});
    writeFormatted(units, out, textLine(), {left, about(0)});
    writeFormatted(units, out, textLine(), {month, about(1)});
    // The revision is brought to exactly 9 characters, so a shorter or longer REV does not move
    // the box edge.
    writeFormatted(units, out, revisionLine(), {fixedText(REV, 9), about(2)});
    writeFormatted(units, out, textLine(), {blank(39), about(3)});
    writeFormatted(units, out, dateLine(),
                   {int32_t{now.month}, int32_t{now.day}, int32_t{now.year}, int32_t{now.hour},
                    int32_t{now.minute}, int32_t{now.second}, about(4)});
    writeFormatted(units, out, textLine(), {blank(39), blank(37)});
    writeFormatted(units, out, edgeLine(),
                   {std::string(" "), std::string(41, '*'), std::string(39, '*')});
    writeFormatted(units, out, emptyLines(), {});
    ctx.cardio.LINES = kBannerLines;

    // A positive ISW stops after the boxes; zero or less adds the letters.
    if (ISW > 0) return;
    // Output goes line by line, so each pass takes the same row from all five glyphs and prints
    // them side by side.
    for (std::size_t row = 0; row < 7; ++row) {
        std::vector<OutValue> glyphRow;
        for (const auto& glyph : kGlyphs) glyphRow.emplace_back(std::string(glyph[row]));
        writeFormatted(units, out, letterLine(), glyphRow);
    }
}

}  // namespace kavri
