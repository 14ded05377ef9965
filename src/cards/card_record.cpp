#include "cards/card_record.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "cards/card_warnings.h"
#include "cards/validation_messages.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

// Listing line number (I5), next code, this code, 80 positions.
constexpr int kHeadingWidth = 9;
constexpr int kRecordWidth = kHeadingWidth + kCardPositions;

}  // namespace

std::string readCardRecord(ProgramContext& ctx) {
    static const Format record = Format::constant("(A89)");
    static const Format lineNumber = Format::constant("(I5)");
    CARDIO& io = ctx.cardio;
    IoUnit& scratch = ctx.units.at(io.ISCR);
    std::string line(kRecordWidth, ' ');
    if (!readFormatted(scratch, record, {&line}).ok()) {
        io.CURCOD = io.NXTCOD;
        io.NXTCOD = "ZZ";
        return std::string(kCardPositions, ' ');
    }
    StringRecords number({line.substr(0, 5)});
    if (!lineNumber.read(number, {&io.ICARD}, scratch.blankMode()).ok()) {
        // I5 holds no more than 99999: a later line number was written as
        // asterisks; it stands beyond every 16-bit number.
        io.ICARD = std::numeric_limits<int16_t>::max();
    }
    io.NXTCOD = line.substr(5, 2);
    io.CURCOD = line.substr(7, 2);
    std::string positions = line.substr(kHeadingWidth);
    // The listing's number, also beyond the 16-bit ICARD.
    int32_t listed = io.ICARD;
    const std::string_view field = std::string_view(line).substr(0, 5);
    const std::size_t first = std::min(field.find_first_not_of(' '), field.size());
    std::from_chars(field.data() + first, field.data() + field.size(), listed);
    ctx.inputLog.card.line = listed;
    ctx.inputLog.card.positions = positions;
    if (ctx.inputLog.keepCards) {
        ctx.inputLog.pass.cards.push_back(LoggedCard{listed, io.CURCOD, positions});
    }
    return positions;
}

float cardField(ProgramContext& ctx, std::string_view positions, int k, int16_t& NERR) {
    const auto first = static_cast<std::size_t>(std::clamp(k - 1, 0, kCardFields - 1) * 8);
    const std::string text(positions.substr(std::min(first, positions.size()), 8));
    float value = 0.0f;
    const BlankMode blanks = ctx.units.at(ctx.cardio.ISCR).blankMode();
    if (!readRealItem(text, 8, 0, blanks, value)) {  // F8.0
        fieldNotNumberError(ctx, k, text, NERR);
        return 0.0f;
    }
    if (blanks == BlankMode::Zero) warnIfNotRightJustified(ctx, k, text, value);
    return value;
}

void cardFields(ProgramContext& ctx, std::string_view positions, std::span<float> values,
                int16_t& NERR) {
    const std::size_t n = std::min<std::size_t>(values.size(), kCardFields);
    for (std::size_t i = 0; i < n; ++i) {
        values[i] = cardField(ctx, positions, static_cast<int>(i) + 1, NERR);
    }
}

void readNumericCard(ProgramContext& ctx, std::span<float> values, int16_t& NERR) {
    const std::string positions = readCardRecord(ctx);
    cardFields(ctx, positions, values, NERR);
}

}  // namespace kavri
