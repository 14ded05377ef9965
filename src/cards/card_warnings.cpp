/*
 * Composes warning messages and files them in one of two lists. Both warn and warnRun go through
 * given, which prints, counts and builds the LoggedWarning; they differ only in the list that
 * receives it. The card's code, number and field text are not passed in but taken from the state
 * the last record read left behind, so a warning on a card must be raised before the next record
 * is read.
 */
#include "cards/card_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "common/text.h"

namespace kavri {

std::string shownValue(float value) {
    char text[32];
    // Whole values take the first branch because %g keeps six digits and would show 2000000 as
    // 2e+06. The 1e15 limit also keeps the text well within the buffer.
    if (std::isfinite(value) && std::fabs(value) < 1e15f && value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    }
    return text;
}

namespace {

constexpr std::size_t kFieldWidth = 8;
constexpr int kFields = 10;

std::string cardCode(const ProgramContext& ctx) {
    return std::string(trimRight(fixedText(ctx.cardio.CURCOD, 2)));
}

std::string cardName(const ProgramContext& ctx) {
    return cardCode(ctx) + " card " + std::to_string(ctx.cardio.ICARD);
}

}  // namespace

std::string fieldText(const ProgramContext& ctx, int k) {
    const std::string& positions = ctx.inputLog.card.positions;
    // Clamping keeps the offset within the ten fields: k = 3 starts at 16, while 0 falls back to
    // field 1.
    const auto first = static_cast<std::size_t>(std::clamp(k - 1, 0, kFields - 1)) * kFieldWidth;
    return positions.substr(std::min(first, positions.size()), kFieldWidth);
}

namespace {

// Written to the console's error stream and counted; what to keep of it.
LoggedWarning given(ProgramContext& ctx, const WarningFacts& facts, std::string_view message) {
    ctx.units.consoleErr() << "kavri: warning: " << message << '\n';
    ++ctx.outcome.warnings;
    LoggedWarning w;
    if (facts.onCard) {
        // This line number may exceed the 16-bit ICARD that cardName puts in the message.
        w.line = ctx.inputLog.card.line;
        w.code = cardCode(ctx);
    } else {
        w.code = std::string(facts.code);
    }
    w.field = facts.field;
    w.typed = facts.typed;
    w.hasValue = facts.value.has_value();
    w.value = facts.value.value_or(0.0f);
    w.kind = std::string(facts.kind);
    w.message = std::string(message);
    return w;
}

}  // namespace

void warn(ProgramContext& ctx, const WarningFacts& facts, std::string_view message) {
    ctx.inputLog.pass.warnings.push_back(given(ctx, facts, message));
}

void warnRun(ProgramContext& ctx, const WarningFacts& facts, std::string_view message) {
    ctx.inputLog.runWarnings.push_back(given(ctx, facts, message));
}

void warnIfNotRightJustified(ProgramContext& ctx, int k, std::string_view text, float value) {
    // In an all-blank field first reaches the end, the next loop finds nothing and no warning is
    // given.
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    bool blank = false;
    for (std::size_t i = first; i < text.size(); ++i) {
        // With a decimal point, blanks read as zeros cannot change the size of the number: "1.5  "
        // is still 1.5.
        if (text[i] == '.') return;
        blank = blank || text[i] == ' ';
    }
    if (!blank) return;  // all blank, or right-justified
    const std::string_view field = text.substr(first);
    warn(ctx, WarningFacts::card("not-right-justified", k, std::string(text), value),
         cardName(ctx) + ", field " + std::to_string(k) + " '" + std::string(field) +
             "' is not right-justified and has no decimal point: read as " + shownValue(value) +
             ".");
}

void warnCardValue(ProgramContext& ctx, int k, float value, std::string_view what) {
    warn(ctx, WarningFacts::card("card-value", k, fieldText(ctx, k), value),
         cardName(ctx) + ", " + std::string(what));
}

}  // namespace kavri
