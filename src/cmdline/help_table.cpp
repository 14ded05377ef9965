#include "cmdline/help_table.h"

#include <string>

#include "common/format.h"
#include "platform/unit_format.h"

namespace kavri {

void writeHelpHeading(IoUnit& console) {
    static const Format heading =
        Format::constant("(T5,'UNIT',T15,'KEYWORD',T32,'*ABREV',T42,'**MAX',T50,'DEFAULT')");
    writeFormatted(console, heading, {});
}

void writeHelpRow(IoUnit& console, const HelpRow& help) {
    const int16_t unit = help.unit;
    const bool noOpen = help.noOpen;
    const std::string_view keyword = help.keyword;
    const std::string_view abbreviation = help.abbreviation;
    const int maxLength = help.maxLength;
    const std::string_view defaultName = help.defaultName;
    static const Format unitField = Format::constant("(I3)");
    static const Format row = Format::constant("(T6,A,T15,A,T32,A,T42,I3,T50,A)");
    // Without a default the row ends after the length, with no blanks.
    static const Format rowWithoutDefault = Format::constant("(T6,A,T15,A,T32,A,T42,I3)");
    const std::string unitText = noOpen ? std::string("NOP") : unitField.write({int32_t{unit}})[0];
    if (defaultName.empty()) {
        writeFormatted(
            console, rowWithoutDefault,
            {unitText, std::string(keyword), std::string(abbreviation), int32_t{maxLength}});
        return;
    }
    writeFormatted(console, row,
                   {unitText, std::string(keyword), std::string(abbreviation), int32_t{maxLength},
                    std::string(defaultName)});
}

void writeHelpFootnotes(IoUnit& console) {
    static const Format footnotes = Format::constant(
        "(/,T5,'* ABREV - SHORTEST ABBREVIATION ALLOWED FOR KEYWORD',/,"
        "T5,'** MAX - MAXIMUM # OF CHARACTERS FOR FILENAME (OR STRING)')");
    writeFormatted(console, footnotes, {});
}

}  // namespace kavri
