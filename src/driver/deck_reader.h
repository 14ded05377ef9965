// Reading one deck of cards: mode cards, the input listing with its own page
// numbers, and the normalised records with the look-ahead code of the card
// that follows each one. The reader is independent of files: cards come from
// a CardSource and everything it produces goes to a DeckSink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/card_reader_state.h"

namespace kavri {

// One card image: the code (columns 1-2) and the data (columns 3-80, 78
// characters, blank-padded).
struct Card {
    std::string code;
    std::string data;
};

class CardSource {
  public:
    virtual ~CardSource() = default;
    // The next card, or false at the end of the input.
    virtual bool next(Card& card) = 0;
};

// One record of the card-image scratch file.
struct ScratchRecord {
    int32_t line = 0;       // listing line number
    std::string next;       // code of the next record's card
    std::string code;       // this card's code
    std::string positions;  // the 80 record positions (ten 8-column fields)
};

class DeckSink {
  public:
    virtual ~DeckSink() = default;
    virtual void pageHeader(int page) = 0;
    // A mode card's line (" *** NOLIST ***", ...).
    virtual void modeLine(std::string_view text) = 0;
    // A comment card's listing line: its code and columns 3-80.
    virtual void commentLine(std::string_view code, std::string_view data) = 0;
    // Every comment card, listed or not, with the line number the data card
    // after it gets.
    virtual void comment(std::string_view /*code*/, std::string_view /*data*/,
                         int32_t /*beforeLine*/) {}
    virtual void emptyLine() = 0;
    virtual void cardLine(int32_t line, std::string_view code, std::string_view positions) = 0;
    virtual void warning(std::string_view text) = 0;
    virtual void store(const ScratchRecord& record) = 0;
};

// Reads one deck up to its ZZ card (or the end of the input, which then
// stands for one after a warning). Returns true when the input ended before
// any data card of a new deck (nothing stored); otherwise firstCode is the
// code of the deck's first data card.
bool readDeck(CardSource& cards, DeckSink& sink, CardReaderState& state, std::string& firstCode);

}  // namespace kavri
