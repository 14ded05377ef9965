#include "driver/deck_reader.h"

#include <algorithm>
#include <vector>

#include "cards/card_fields.h"

namespace kavri {

namespace {

constexpr int kBasinBreakLine = 50;  // a BN card from here on starts a page
constexpr int kPageLines = 55;       // counted lines a listing page holds

bool isModeCard(std::string_view code) {
    return code == "*N" || code == "*L" || code == "*F" || code == "**";
}

// A card (or logical card of joined cards) whose records are not yet stored.
// Reset in place from card to card, so that its texts keep their storage.
struct PendingCard {
    std::string code;
    std::string fields;                  // 8 columns each, one after another
    bool joinable = false;               // fully free-parsed: a card of its code may follow on
    bool listed = false;                 // listing lines printed, records wait for the next code
    std::vector<ScratchRecord> records;  // the first recordCount are the card's
    std::size_t recordCount = 0;

    std::size_t fieldCount() const { return fields.size() / kFieldWidth; }
    void reset(std::string_view newCode) {
        code.assign(newCode);
        fields.clear();
        joinable = false;
        listed = false;
        recordCount = 0;
    }
};

class DeckReader {
  public:
    DeckReader(CardSource& cards, DeckSink& sink, CardReaderState& state)
        : cards_(cards), sink_(sink), state_(state) {}

    bool read(std::string& firstCode) {
        // At the start: ZZ and "H " cards are skipped; the page header comes
        // before the first card's line; mode cards act until a data card.
        Card card;
        for (;;) {
            if (!nextCard(card)) return true;
            if (card.code == "ZZ" || card.code == "H ") continue;
            header();
            if (!actedOnMode(card)) break;
        }
        firstCode = card.code;

        start(card);
        for (;;) {
            if (!nextCard(card)) {
                sink_.warning(" *** WARNING *** ZZ-CARD MISSING");
                card = Card{"ZZ", std::string(78, ' ')};
            }
            if (card.code == "ZZ") {
                finish("ZZ");
                other_.reset("ZZ");
                list(other_);
                storeAll(other_, "H ");
                return false;
            }
            if (actedOnMode(card)) continue;
            if (pending_.joinable && !pending_.listed && card.code == pending_.code &&
                card.code != "HP") {
                carryOn(card);
                continue;
            }
            finish(card.code);
            start(card);
        }
    }

  private:
    bool nextCard(Card& card) {
        if (!cards_.next(card)) return false;
        card.code.resize(2, ' ');
        card.data.resize(78, ' ');
        return true;
    }

    void header() {
        if (headerPrinted_) return;
        headerPrinted_ = true;
        sink_.pageHeader(page_);
    }

    // Acts on a mode card (false for a data card). A mode card after the
    // first data card completes the card before it: its lines are listed now,
    // its records stored once the next data card is known.
    bool actedOnMode(const Card& card) {
        if (!isModeCard(card.code)) return false;
        if (!pending_.code.empty() && !pending_.listed) list(pending_);
        if (card.code == "*N") {
            listing_ = false;
            modeLine(" *** NOLIST ***");
        } else if (card.code == "*L") {
            listing_ = true;
            modeLine(" *** LIST ***");
        } else if (card.code == "*F") {
            state_.fixMode = card.data[0] == 'I';
            modeLine(state_.fixMode ? " *** FIX ***" : " *** FREE ***");
        } else {
            sink_.comment(card.code, card.data, lineNo_ + 1);
            if (listing_) {
                ++onPage_;
                sink_.commentLine(card.code, card.data);
            }
        }
        return true;
    }

    void modeLine(std::string_view text) {
        ++onPage_;
        sink_.modeLine(text);
    }

    // A data card begins a new (logical) card.
    void start(const Card& card) {
        pending_.reset(card.code);
        const bool fixedLayout = state_.fixMode || card.code == "ID" || card.code == "ZW";
        if (fixedLayout) {
            assignFixedRecord(card.data, pending_.fields);
            return;
        }
        const bool firstFieldOnly = card.code == "BN" || card.code == "PU" || card.code == "SB";
        appendFree(card.data, firstFieldOnly);
        pending_.joinable = !firstFieldOnly;
    }

    void appendFree(std::string_view data, bool firstFieldOnly) {
        freeFields_.clear();
        appendFreeFields(data, firstFieldOnly, freeFields_);
        for (const std::string& f : freeFields_) pending_.fields.append(f);
    }

    // A FREE card continuing the card before it: full records of ten fields
    // are written first, the rest carried over to the start of the next one.
    void carryOn(const Card& card) {
        const std::size_t full = pending_.fieldCount() / kFieldsPerRecord * kRecordWidth;
        if (full > 0) {
            other_.reset(pending_.code);
            other_.fields.assign(pending_.fields, 0, full);
            pending_.fields.erase(0, full);
            list(other_);
            storeAll(other_, pending_.code);
        }
        appendFree(card.data, false);
    }

    // The card before the one just read is complete; next names that card.
    void finish(const std::string& next) {
        if (!pending_.listed) list(pending_);
        storeAll(pending_, next);
    }

    // Numbers and lists the card's records, ten fields each (at least one).
    void list(PendingCard& card) {
        card.listed = true;
        const std::size_t n =
            std::max<std::size_t>(1, (card.fieldCount() + kFieldsPerRecord - 1) / kFieldsPerRecord);
        if (card.records.size() < n) card.records.resize(n);
        for (std::size_t r = 0; r < n; ++r) {
            ScratchRecord& record = card.records[r];
            record.code = card.code;
            if (n == 1 && card.fields.size() == kRecordWidth) {
                // One full record, the usual card: its fields become its
                // positions (a listed card's fields are not read again).
                record.positions.swap(card.fields);
            } else {
                const std::size_t first = std::min(r * kRecordWidth, card.fields.size());
                record.positions.assign(card.fields, first, kRecordWidth);
                record.positions.resize(kRecordWidth, ' ');
            }
            record.line = ++lineNo_;
            if (listing_) listLine(record);
        }
        card.recordCount = n;
    }

    void listLine(const ScratchRecord& record) {
        const bool basin = record.code == "BN";
        ++onPage_;
        if ((onPage_ >= kBasinBreakLine && basin) || onPage_ > kPageLines) {
            onPage_ = 1;
            ++page_;
            sink_.pageHeader(page_);
        }
        if (basin) {
            ++onPage_;
            sink_.emptyLine();
        }
        sink_.cardLine(record.line, record.code, record.positions);
    }

    // Stores the card's records: each names the card's own code as the next
    // one, the last names next.
    void storeAll(PendingCard& card, const std::string& next) {
        for (std::size_t r = 0; r < card.recordCount; ++r) {
            card.records[r].next = r + 1 < card.recordCount ? card.code : next;
            sink_.store(card.records[r]);
        }
        card.reset("");
    }

    CardSource& cards_;
    DeckSink& sink_;
    CardReaderState& state_;
    int page_ = 1;
    int32_t lineNo_ = 0;
    int onPage_ = 0;
    bool listing_ = true;
    bool headerPrinted_ = false;
    PendingCard pending_;
    PendingCard other_;                    // a ZZ card, or full records of a joined card
    std::vector<std::string> freeFields_;  // one card's free fields
};

}  // namespace

bool readDeck(CardSource& cards, DeckSink& sink, CardReaderState& state, std::string& firstCode) {
    DeckReader reader(cards, sink, state);
    return reader.read(firstCode);
}

}  // namespace kavri
