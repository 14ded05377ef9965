/*
 * Reads one deck from the input unit and leaves it as records on the scratch unit, ready to be
 * read from the start. RDDECK joins two adapters around readDeck: one turns input records into
 * cards, the other takes what the reader hands back and writes listing lines to the report,
 * records to the scratch unit and comments to the input log. The listing's line buffer is shared
 * by its fixed-column methods, so each fills and writes it before returning.
 */
#include "driver/rddeck.h"

#include <algorithm>
#include <span>
#include <string>

#include "cards/card_warnings.h"
#include "cards/scratch_layout.h"
#include "common/fixed_fields.h"
#include "driver/deck_reader.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

constexpr std::size_t kCodeWidth = 2;
constexpr std::size_t kDataWidth = 78;

// Each card is the record's columns 1-2 (the code) and 3-80 (the data), as
// (A2,A78) reads them: a short record reads as blank-padded.
class UnitCards : public CardSource {
  public:
    explicit UnitCards(ProgramContext& ctx) : unit_(ctx.units.at(ctx.cardio.INP)) {}
    bool next(Card& card) override {
        std::string_view record;
        if (!readUnitRecord(unit_, record)) return false;
        // The test is "at least 80", so whatever stands past column 80 is dropped here, just as
        // the padded path below drops it.
        if (record.size() >= kCodeWidth + kDataWidth) {  // the usual full card
            card.code.assign(record.data(), kCodeWidth);
            card.data.assign(record.data() + kCodeWidth, kDataWidth);
            return true;
        }
        take(card.code, record, 0, kCodeWidth);
        take(card.data, record, kCodeWidth, kDataWidth);
        return true;
    }

  private:
    static void take(std::string& field, std::string_view record, std::size_t from,
                     std::size_t width) {
        // substr throws when its start lies past the end, so the start is capped at the record's
        // size. A record holding just "ZZ" gives the code "ZZ" and, from position 2 of 2, empty
        // data that the resize turns into 78 blanks.
        field.assign(record.substr(std::min(from, record.size()), width));
        field.resize(width, ' ');
    }
    IoUnit& unit_;
};

class UnitListing : public DeckSink {
  public:
    explicit UnitListing(ProgramContext& ctx) : ctx_(ctx) {}

    void pageHeader(int page) override {
        static const Format f = Format::constant(
            "('1',37X,' NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT DATA',28X,' PAGE',I3,/,/,11X,"
            "'LINE',10X,' ID.......1.......2.......3.......4.......5','.......6.......7......."
            "8.......9......10',/)");
        report(f, {int32_t{page}});
    }
    void modeLine(std::string_view text) override {
        static const Format f = Format::constant("(A)");
        report(f, {std::string(text)});
    }
    // (26X,A2,A78)
    void commentLine(std::string_view code, std::string_view data) override {
        constexpr std::size_t kIndent = 26;
        // resize keeps old characters from the previous line, so the three writes below must
        // between them cover all 106 positions (26 + 2 + 78).
        line_.resize(kIndent + kCodeWidth + kDataWidth);
        const std::span<char> all(line_);
        std::fill_n(all.begin(), kIndent, ' ');
        putTextField(all.subspan(kIndent, kCodeWidth), code);
        putTextField(all.subspan(kIndent + kCodeWidth), data);
        writeUnitRecord(reportUnit(), line_);
    }
    void comment(std::string_view code, std::string_view data, int32_t beforeLine) override {
        std::string text = std::string(code) + std::string(data);
        // For an all-blank comment the search returns npos, which wraps to 0 when 1 is added, so
        // the whole text is erased and an empty comment is still logged.
        text.erase(text.find_last_not_of(' ') + 1);
        ctx_.inputLog.comments.push_back(LoggedComment{beforeLine, std::move(text)});
    }
    void emptyLine() override {
        static const Format f = Format::constant("()");
        report(f, {});
    }
    // (10X,I5,11X,A2,A80)
    void cardLine(int32_t line, std::string_view code, std::string_view positions) override {
        constexpr std::size_t kNumberAt = 10;
        constexpr std::size_t kNumberWidth = 5;
        // 10 + 5 + 11 = 26, the same offset as the comment lines' indent, so codes line up down
        // the listing.
        constexpr std::size_t kCodeAt = kNumberAt + kNumberWidth + 11;
        // Unlike in commentLine, the buffer is blanked first, because the columns before and after
        // the line number are not written below.
        line_.assign(kCodeAt + kCodeWidth + kScratchPositions, ' ');
        const std::span<char> all(line_);
        putIntegerField(all.subspan(kNumberAt, kNumberWidth), line);
        putTextField(all.subspan(kCodeAt, kCodeWidth), code);
        putTextField(all.subspan(kCodeAt + kCodeWidth), positions);
        writeUnitRecord(reportUnit(), line_);
    }
    // The only one: the deck ended without its ZZ card.
    void warning(std::string_view text) override {
        modeLine(text);
        warnRun(ctx_, WarningFacts::pass("zz-missing", "ZZ"),
                "the input ends without a ZZ card closing the deck; it is read as if one did.");
    }
    void store(const ScratchRecord& record) override {
        makeScratchRecord(line_, record.line, record.next, record.code, record.positions);
        writeUnitRecord(scratchUnit(), line_);
    }

  private:
    void report(const Format& f, std::initializer_list<OutValue> values) {
        writeFormatted(reportUnit(), f, values);
    }
    // The units are looked up once, when first written to.
    IoUnit& reportUnit() {
        if (report_ == nullptr) report_ = &ctx_.units.at(ctx_.cardio.IOUT);
        return *report_;
    }
    IoUnit& scratchUnit() {
        if (scratch_ == nullptr) scratch_ = &ctx_.units.at(ctx_.cardio.ISCR);
        return *scratch_;
    }
    ProgramContext& ctx_;
    IoUnit* report_ = nullptr;
    IoUnit* scratch_ = nullptr;
    std::string line_;  // the record being made
};

}  // namespace

void RDDECK(ProgramContext& ctx, bool& IEOF) {
    IoUnit& scratch = ctx.units.at(ctx.cardio.ISCR);
    // The deck is written from the start of the scratch unit, over what an earlier deck left
    // there. The comments are cleared for the same reason: the listing appends to them while the
    // deck is read.
    scratch.rewind();
    ctx.inputLog.comments.clear();
    UnitCards cards(ctx);
    UnitListing listing(ctx);
    std::string first;
    IEOF = readDeck(cards, listing, ctx.reader, first);
    // Without a new deck NXTCOD keeps its earlier value, so callers must test IEOF before using it
    // or the scratch records.
    if (IEOF) return;
    // Writing left the unit after the last record; without this rewind the next read would not
    // begin at the deck's first record.
    scratch.rewind();
    ctx.cardio.NXTCOD = first;
}

}  // namespace kavri
