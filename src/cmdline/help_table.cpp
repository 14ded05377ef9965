#include "cmdline/help_table.h"

#include "cmdline/fixed_line.h"

namespace kavri {

void writeHelpHeading(std::ostream& out) {
    out << FixedLine()
               .at(5, "UNIT")
               .at(15, "KEYWORD")
               .at(32, "*ABREV")
               .at(42, "**MAX")
               .at(50, "DEFAULT")
               .str()
        << '\n';
}

void writeHelpRow(std::ostream& out, int16_t unit, bool noOpen, std::string_view keyword,
                  std::string_view abbreviation, int maxLength, std::string_view defaultName) {
    out << FixedLine()
               .at(6, noOpen ? std::string("NOP") : integerField(unit, 3))
               .at(15, keyword)
               .at(32, abbreviation)
               .at(42, integerField(maxLength, 3))
               .at(50, defaultName)
               .str()
        << '\n';
}

void writeHelpFootnotes(std::ostream& out) {
    out << '\n'
        << "    * ABREV - SHORTEST ABBREVIATION ALLOWED FOR KEYWORD\n"
        << "    ** MAX - MAXIMUM # OF CHARACTERS FOR FILENAME (OR STRING)\n";
}

}  // namespace kavri
