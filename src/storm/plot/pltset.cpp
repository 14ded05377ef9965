/*
 * Applies one keyword setting to the plot state: CHAR picks the plot character, PLOT clears or
 * sets PLTOFF, and other keywords change nothing.
 */
#include "common/text.h"
#include "storm/plot/plot.h"

namespace kavri {

void PLTSET(PlotState& plot, std::string_view KEY, std::string_view VALUE) {
    const std::string_view key = trimRight(KEY);
    if (key == "CHAR") {
        plot.PLTCHR = VALUE.empty() ? ' ' : VALUE.front();
    } else if (key == "PLOT") {
        const std::string_view value = trimRight(VALUE);
        if (value == "ON") plot.PLTOFF = false;
        if (value == "OFF") plot.PLTOFF = true;
    }
}

}  // namespace kavri
