// What the input of one deck and its basin passes gave besides the values
// the cards set: the comment cards, the cards as normalised, the HP card
// points as read and the numbered errors with the lines they printed. The
// card reader and the validating routines add to it; the driver hands each
// pass's part to the basin's results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/pmp.h"

namespace kavri {

// A comment card ("**"): its whole text, and the listing line number of the
// data card that follows it.
struct LoggedComment {
    int32_t beforeLine = 0;
    std::string text;
};

// A card record read back by a basin pass.
struct LoggedCard {
    int32_t line = 0;       // listing line number
    std::string code;       // two characters
    std::string positions;  // ten 8-column fields
};

// An HP card's values as read: the area and a depth for each duration.
struct HpPoint {
    float area = 0.0f;
    std::array<float, PMPCOM::NDUR> depths{};
};

// A message that counted one error: its number (0 for the invalid card
// code, which has none), the card number it shows (0 for none) and its
// lines without the carriage-control column and without empty lines.
struct LoggedError {
    int32_t number = 0;
    int32_t card = 0;
    std::vector<std::string> lines;
};

// A warning on standard error ("kavri: warning: " and message): the card it
// is about (line 0 and code "" when none), the field (0 when not one field),
// the text as typed and the value read from it, and a stable kind
// ("not-right-justified", "card-value", "storm-centre-carried", ...).
struct LoggedWarning {
    int32_t line = 0;
    std::string code;
    int32_t field = 0;
    std::string typed;
    bool hasValue = false;
    float value = 0.0f;
    std::string kind;
    std::string message;
};

struct PassLog {
    std::vector<LoggedCard> cards;
    std::vector<HpPoint> hp;
    std::vector<LoggedError> errors;
    std::vector<LoggedWarning> warnings;
};

// The card last read back from the scratch file: its listing line number
// (beyond the 16-bit ICARD too) and its 80 positions.
struct LastCard {
    int32_t line = 0;
    std::string positions;
};

// Where a value that basins of a deck inherit from each other was last set:
// by the pass being read (this pass), or by the named basin of a deck.
struct SetBy {
    bool thisPass = false;
    int32_t line = 0;   // the listing line of the card that set it, 0 for none
    std::string basin;  // trimmed basin name, empty when none has set it
    int32_t deck = 0;
};

struct InputLog {
    // The cards and HP points are kept only for a results file.
    bool keepCards = false;
    std::vector<LoggedComment> comments;     // of the deck being read
    PassLog pass;                            // of the basin pass being read or computed
    std::vector<LoggedWarning> runWarnings;  // of the run, not of one basin pass
    LastCard card;                           // the card last read
    SetBy stormCentre;                       // XSC, YSC (SC card, or a centroid)
    SetBy preferredOrientation;              // PREFOR (HO card)
    std::vector<std::string> pendingLines;   // of the message being written

    // Lines a message printed, kept until the message's error is counted.
    void messageLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::string_view text(line);
            if (!text.empty()) text.remove_prefix(1);  // carriage control
            const std::size_t end = text.find_last_not_of(' ');
            if (end == std::string_view::npos) continue;
            pendingLines.emplace_back(text.substr(0, end + 1));
        }
    }
    // The message written since the last one counted one error.
    void counted(int32_t number, int32_t card) {
        pass.errors.push_back(LoggedError{number, card, std::move(pendingLines)});
        pendingLines.clear();
    }
};

}  // namespace kavri
