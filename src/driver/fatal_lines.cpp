#include "driver/fatal_lines.h"

#include <array>

namespace kavri {

namespace {

struct Opening {
    std::string_view text;  // found anywhere in the line
    int detailLines;        // lines after it that belong to the message
};

// The fatal message of the series store (detail and pathname follow), a
// failed write, a file of another version, the store's own error lines, the damaged-file report,
// the fault and ABORT.
constexpr std::array<Opening, 7> kOpenings = {{
    {"FATAL ERROR", 2},
    {"ERROR ON WRITE REQUEST", 2},
    {"Incompatiable RBX Software Versions", 3},
    {"---ZPTDTS;  ERROR:", 1},
    {"RBX Data Base File is Damaged", 5},
    {"occuring in subroutine", 0},
    {"PROGRAM CALLED ABORT", 0},
}};

}  // namespace

bool FatalLines::isPartOfFault(std::string_view line) {
    for (const Opening& opening : kOpenings) {
        if (line.find(opening.text) != std::string_view::npos) {
            detailLines_ = opening.detailLines;
            return true;
        }
    }
    if (detailLines_ > 0) {
        --detailLines_;
        return true;
    }
    return false;
}

}  // namespace kavri
