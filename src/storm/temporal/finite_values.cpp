/*
 * Finds infinities and NaNs in a run of floats and reports them as ERROR 23. An empty run counts
 * as finite, and the caller has to abandon the storm itself, as notFiniteError only writes and
 * counts.
 */
#include "storm/temporal/finite_values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "records/error_message.h"

namespace kavri {

bool allFinite(std::span<const float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

void notFiniteError(ProgramContext& ctx, std::string_view what, int16_t& NERR) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 23 --- A DEPTH, AVERAGE OR HYETOGRAPH VALUE',"
        "' IS NOT A FINITE NUMBER.',/,' NOTHING IS PUNCHED OR STORED FOR THIS ',A,'.')");
    writeMessage(ctx, f, {std::string(what)});
    countError(ctx, 23, 0, NERR);
}

}  // namespace kavri
