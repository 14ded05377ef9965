#include "cards/card_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "cards/card_warnings.h"
#include "cards/scratch_layout.h"
#include "cards/validation_messages.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

constexpr int16_t kLargestCard = std::numeric_limits<int16_t>::max();

// The usual line number: blanks, then digits to the end of the field.
bool plainNumber(std::string_view field, int32_t& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i == field.size()) return false;
    int32_t n = 0;
    for (; i < field.size(); ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(field[i])) - '0';
        if (digit > 9) return false;
        n = n * 10 + static_cast<int32_t>(digit);
    }
    value = n;
    return true;
}

}  // namespace

const std::string& readCardRecord(ProgramContext& ctx) {
    static const std::string blank(kCardPositions, ' ');
    CARDIO& io = ctx.cardio;
    IoUnit& scratch = ctx.units.at(io.ISCR);
    std::string_view record;
    if (!readUnitRecord(scratch, record)) {
        io.CURCOD = io.NXTCOD;
        io.NXTCOD = "ZZ";
        return blank;
    }
    // As (A89) reads it: a short record is blank-padded.
    std::array<char, kScratchHeading + kScratchPositions> padded;
    std::string_view line = record;
    if (record.size() < padded.size()) {
        padded.fill(' ');
        std::copy_n(record.begin(), record.size(), padded.begin());
        line = std::string_view(padded.data(), padded.size());
    }
    const std::string_view number = line.substr(0, kScratchLineWidth);
    // The listing's number, also beyond the 16-bit ICARD.
    int32_t listed = 0;
    if (plainNumber(number, listed)) {
        io.ICARD = static_cast<int16_t>(std::min<int32_t>(listed, kLargestCard));
    } else {
        int64_t read = 0;
        // I5 holds no more than 99999: a later line number was written as
        // asterisks; it stands beyond every 16-bit number.
        io.ICARD = readIntegerItem(number, scratch.blankMode(), read)
                       ? static_cast<int16_t>(std::clamp<int64_t>(
                             read, std::numeric_limits<int16_t>::min(), kLargestCard))
                       : kLargestCard;
        listed = io.ICARD;
        const std::size_t first = std::min(number.find_first_not_of(' '), number.size());
        std::from_chars(number.data() + first, number.data() + number.size(), listed);
    }
    io.NXTCOD.assign(line.substr(kScratchLineWidth, kScratchCodeWidth));
    io.CURCOD.assign(line.substr(kScratchLineWidth + kScratchCodeWidth, kScratchCodeWidth));
    std::string& positions = ctx.inputLog.card.positions;
    positions.assign(line.substr(kScratchHeading, kScratchPositions));
    ctx.inputLog.card.line = listed;
    if (ctx.inputLog.keepCards) {
        ctx.inputLog.pass.cards.push_back(LoggedCard{listed, io.CURCOD, positions});
    }
    return positions;
}

namespace {

// Field k of the positions as F8.0 reads it with the blank rule given.
float fieldValue(ProgramContext& ctx, std::string_view positions, int k, BlankMode blanks,
                 int16_t& NERR) {
    const auto first = static_cast<std::size_t>(std::clamp(k - 1, 0, kCardFields - 1) * 8);
    const std::string_view text = positions.substr(std::min(first, positions.size()), 8);
    float value = 0.0f;
    // A full field without blanks after its first character: right-justified.
    if (text.size() == 8 && readPlainRealItem(text, 0, value)) return value;
    if (!readRealItem(text, 8, 0, blanks, value)) {  // F8.0
        fieldNotNumberError(ctx, k, text, NERR);
        return 0.0f;
    }
    if (blanks == BlankMode::Zero) warnIfNotRightJustified(ctx, k, text, value);
    return value;
}

BlankMode scratchBlanks(ProgramContext& ctx) {
    return ctx.units.at(ctx.cardio.ISCR).blankMode();
}

}  // namespace

float cardField(ProgramContext& ctx, std::string_view positions, int k, int16_t& NERR) {
    return fieldValue(ctx, positions, k, scratchBlanks(ctx), NERR);
}

void cardFields(ProgramContext& ctx, std::string_view positions, std::span<float> values,
                int16_t& NERR) {
    const BlankMode blanks = scratchBlanks(ctx);
    const std::size_t n = std::min<std::size_t>(values.size(), kCardFields);
    for (std::size_t i = 0; i < n; ++i) {
        // The usual full field at once, as in fieldValue.
        const std::string_view text = positions.substr(std::min(i * 8, positions.size()), 8);
        if (text.size() == 8 && readPlainRealItem(text, 0, values[i])) continue;
        values[i] = fieldValue(ctx, positions, static_cast<int>(i) + 1, blanks, NERR);
    }
}

void readNumericCard(ProgramContext& ctx, std::span<float> values, int16_t& NERR) {
    cardFields(ctx, readCardRecord(ctx), values, NERR);
}

}  // namespace kavri
