// The keyword table printed for "?" and "??".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/io_unit.h"

namespace kavri {

// The version line written for "??".
inline constexpr std::string_view kAttachVersionLine = " ATTACH  VER 2.5 (20 DEC 1989)";

void writeHelpHeading(IoUnit& console);

// One call's row: the unit (or "NOP" for a call that opens nothing), the
// keyword, its shortest abbreviation, the longest name accepted and the
// default.
struct HelpRow {
    int16_t unit = 0;
    bool noOpen = false;
    std::string_view keyword{};
    std::string_view abbreviation{};
    int maxLength = 0;
    std::string_view defaultName{};
};

void writeHelpRow(IoUnit& console, const HelpRow& help);

// An empty line and the two footnotes.
void writeHelpFootnotes(IoUnit& console);

}  // namespace kavri
