// Console texts of the command-line assignment, laid out by hand from the
// column positions of the keyword table (heading fields at columns 5, 15, 32,
// 42 and 50; a row's unit in columns 6-8, keyword at 15, abbreviation at 32,
// length in columns 42-44, default at 50).
#pragma once

#include <string>

namespace kavri::testing {

inline std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

inline const std::string kHelpHeading = blanks(4) + "UNIT" + blanks(6) + "KEYWORD" + blanks(10) +
                                        "*ABREV" + blanks(4) + "**MAX" + blanks(3) + "DEFAULT\n";

// The program's five rows, each name accepting 255 characters; the last, an
// addition, has no default.
inline const std::string kProgramRows =
    blanks(7) + "7" + blanks(6) + "INPUT" + blanks(12) + "I" + blanks(9) + "255" + blanks(5) +
    "CON\n" + blanks(7) + "6" + blanks(6) + "OUTPUT" + blanks(11) + "O" + blanks(9) + "255" +
    blanks(5) + "CON\n" + blanks(7) + "8" + blanks(6) + "PUNCH" + blanks(12) + "P" + blanks(9) +
    "255" + blanks(5) + "PUNCH\n" + blanks(5) + "NOP" + blanks(6) + "RBXFILE" + blanks(10) + "R" +
    blanks(9) + "255" + blanks(5) + "KAVRBX.RBX\n" + blanks(5) + "NOP" + blanks(6) + "JSON" +
    blanks(13) + "J" + blanks(9) + "255\n";

inline const std::string kHelpFootnotes =
    "\n    * ABREV - SHORTEST ABBREVIATION ALLOWED FOR KEYWORD\n"
    "    ** MAX - MAXIMUM # OF CHARACTERS FOR FILENAME (OR STRING)\n";

inline const std::string kVersionLine = " ATTACH  VER 2.5 (20 DEC 1989)\n";

inline const std::string kStopLine = "Stop - Program terminated.\n";

inline std::string promptFor(const std::string& keyword, const std::string& defaultName) {
    return " ENTER THE FILENAME FOR " + keyword + " [" + defaultName + "] ";
}

inline std::string stringPromptFor(const std::string& keyword, const std::string& defaultName) {
    return " ENTER THE CHARACTER STRING FOR " + keyword + " [" + defaultName + "] ";
}

inline std::string generated(const std::string& name) {
    return " : WARNING: FILE GENERATED -- " + name + "\n";
}

}  // namespace kavri::testing
