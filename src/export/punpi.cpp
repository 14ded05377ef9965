/*
 * Writes one hyetograph as cards to the punch unit and returns the same cards. The heading has a
 * fixed format, while the values use the format text of the run, which punchFormat parses and
 * checks on each call. Cards are gathered in a RecordList and reach the unit together at the end.
 */
#include "export/punpi.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "common/text.h"
#include "platform/io_error.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

// The run-time punch format, or the stop of the run that an unusable one is.
Format punchFormat(const std::string& text, const IoUnit& unit) {
    auto parsed = Format::parse(text);
    std::string problem;
    if (const auto* error = std::get_if<FormatError>(&parsed)) {
        problem = error->message + " AT COLUMN " + std::to_string(error->column);
    } else if (!std::get<Format>(parsed).hasDataDescriptors()) {
        problem = "NO DATA EDIT DESCRIPTOR";
    } else {
        return std::move(std::get<Format>(parsed));
    }
    std::string where = "UNIT " + std::to_string(unit.number());
    if (!unit.name().empty()) where += " (" + unit.name() + ")";
    throw IoRuntimeError("FORMAT ERROR WRITING " + where + ": " + problem + " IN " +
                         std::string(trimRight(text)));
}

}  // namespace

std::vector<std::string> PUNPI(ProgramContext& ctx, std::span<const float> VAL, int16_t N,
                               const std::string& NAME, float RATIO, int32_t IT) {
    static const Format heading = Format::constant("(A8,8X,' INTERVAL = ',I3,' MIN')");
    static const Format headingWithRatio =
        Format::constant("(A8,8X,' INTERVAL = ',I3,' MIN',8X,' RATIO = ',F7.2)");
    IoUnit& punch = ctx.units.at(ctx.cardio.IPUN);
    // N is tested for its sign first, as a negative one would turn into a huge size in the cast.
    if (N > 0 && static_cast<std::size_t>(N) > VAL.size()) {
        throw std::out_of_range("PUNPI: " + std::to_string(N) + " values asked, " +
                                std::to_string(VAL.size()) + " given");
    }
    // Parsed before any card is made, so an unusable format stops the run with nothing of this
    // hyetograph punched.
    const Format values = punchFormat(ctx.punopt.PUNFMT, punch);

    const std::string name = fixedText(NAME, 8);
    RecordList cards;
    // The test is exact: a RATIO of 1.001 still gets the longer heading, where F7.2 shows it as
    // 1.00.
    if (RATIO == 1.0f) {
        heading.write({name, IT}, cards);
    } else {
        headingWithRatio.write({name, IT, RATIO}, cards);
    }
    std::vector<OutValue> list;
    list.reserve(static_cast<std::size_t>(std::max<int16_t>(N, 0)));
    for (int16_t i = 0; i < N; ++i) list.emplace_back(VAL[static_cast<std::size_t>(i)]);
    values.write(list, cards);
    // The unit must get the cards before the next line moves them out.
    writeRecords(punch, cards.records);
    return std::move(cards.records);
}

}  // namespace kavri
