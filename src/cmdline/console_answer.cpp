/*
 * Takes one console record and trims it before cutting, so leading blanks do not use up the length
 * allowed for a name.
 */
#include "cmdline/console_answer.h"

#include <ostream>

#include "cmdline/limits.h"

namespace kavri {

bool readConsoleAnswer(UnitTable& units, std::string& answer) {
    answer.clear();
    std::string line;
    if (!units.console().readRecord(line)) {
        units.consoleOut() << '\n';
        return false;
    }
    const std::size_t begin = line.find_first_not_of(' ');
    // A blank line is still an answer: true, with answer left empty.
    if (begin == std::string::npos) return true;
    const std::size_t end = line.find_last_not_of(' ');
    answer = line.substr(begin, end - begin + 1).substr(0, kMaxNameLength);
    return true;
}

}  // namespace kavri
