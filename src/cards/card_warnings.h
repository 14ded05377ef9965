// Warnings on input that reads as something the user hardly meant: written to
// standard error ("kavri: warning: ..."), counted, and kept with the basin
// pass being read (its results carry them). The value still reads as it
// stands; the report is not touched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/context.h"

namespace kavri {

// A value as a user would write it: whole numbers without a point.
std::string shownValue(float value);

// What a warning is about besides its message.
struct WarningFacts {
    std::string_view kind;       // a stable identifier, "card-value", ...
    bool onCard = true;          // about the card last read (its line and code)
    std::string_view code;       // the card code when not on the card last read
    int field = 0;               // 1..10, 0 when not one field
    std::string typed;           // the text as typed, "" for none
    std::optional<float> value;  // the value read from it

    // About the card last read: field k (0 for none), typed and read as value.
    static WarningFacts card(std::string_view kind, int k = 0, std::string typed = {},
                             std::optional<float> value = std::nullopt) {
        return {kind, true, {}, k, std::move(typed), value};
    }
    // About no one card: code is the card the warning concerns, or "".
    static WarningFacts pass(std::string_view kind, std::string_view code) {
        return {kind, false, code, 0, {}, std::nullopt};
    }
};

// "kavri: warning: " and the message on the console's error stream; the
// warning is counted and kept with the pass being read.
void warn(ProgramContext& ctx, const WarningFacts& facts, std::string_view message);
// The same for a warning of the run, not of the pass being read.
void warnRun(ProgramContext& ctx, const WarningFacts& facts, std::string_view message);

// Numeric field k of the card last read holds text, read as value: warns when
// a blank follows its first character and it has no decimal point, since the
// blanks then read as zeros ("2     " is 200000).
void warnIfNotRightJustified(ProgramContext& ctx, int k, std::string_view text, float value);

// Field k of the card last read, read as value, lies outside its meaning:
// "<code> card <n>, " and what.
void warnCardValue(ProgramContext& ctx, int k, float value, std::string_view what);

// Field k's eight columns of the card last read.
std::string fieldText(const ProgramContext& ctx, int k);

}  // namespace kavri
