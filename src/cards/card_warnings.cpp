/*
 * Builds warning lines about card values and writes them to the console's error stream, counting
 * each in ctx.outcome.warnings and leaving NERR alone. The card is identified by CURCOD and ICARD,
 * so a warning about a card must be issued before the next record is read.
 */
#include "cards/card_warnings.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "common/text.h"

namespace kavri {

std::string shownValue(float value) {
    char text[32];
    // Whole numbers below 1e15 print all their digits, so 2000000 does not become 2e+06 as %g
    // would show it; the limit also keeps the text well inside the buffer.
    if (std::isfinite(value) && std::fabs(value) < 1e15f && value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    }
    return text;
}

namespace {

std::string cardName(const ProgramContext& ctx) {
    return std::string(trimRight(fixedText(ctx.cardio.CURCOD, 2))) + " card " +
           std::to_string(ctx.cardio.ICARD);
}

}  // namespace

void warn(ProgramContext& ctx, std::string_view text) {
    ctx.units.consoleErr() << "kavri: warning: " << text << '\n';
    ++ctx.outcome.warnings;
}

void warnIfNotRightJustified(ProgramContext& ctx, int k, std::string_view text, float value) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    const std::string_view field = text.substr(first);
    // Leading blanks are already gone, so a blank found here follows a character: "  12" passes,
    // "12  " warns, and "1.5 " passes because of its point.
    if (field.find(' ') == std::string_view::npos || field.find('.') != std::string_view::npos) {
        return;
    }
    warn(ctx, cardName(ctx) + ", field " + std::to_string(k) + " '" + std::string(field) +
                  "' is not right-justified and has no decimal point: read as " +
                  shownValue(value) + ".");
}

void warnCardValue(ProgramContext& ctx, std::string_view what) {
    warn(ctx, cardName(ctx) + ", " + std::string(what));
}

}  // namespace kavri
