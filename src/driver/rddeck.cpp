#include "driver/rddeck.h"

#include <vector>

#include "cards/card_warnings.h"
#include "driver/deck_reader.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

// The two forms of a record that ends in a run of n positions: nA1 and An.
struct RunFormat {
    const Format& byChar;
    const Format& whole;
    std::size_t n = 0;
};

// A record whose format ends in nA1 for a run of positions: the fields
// before the run, then its characters one by one. A run of exactly n
// characters gives the same record through one An field, written at once.
void writeWithRun(ProgramContext& ctx, int unit, const RunFormat& format,
                  std::vector<OutValue> values, std::string_view run) {
    if (run.size() == format.n) {
        values.emplace_back(std::string(run));
        writeFormatted(ctx.units, unit, format.whole, values);
        return;
    }
    for (const char c : run) values.emplace_back(std::string(1, c));
    writeFormatted(ctx.units, unit, format.byChar, values);
}

class UnitCards : public CardSource {
  public:
    explicit UnitCards(ProgramContext& ctx) : ctx_(ctx) {}
    bool next(Card& card) override {
        static const Format cardFormat = Format::constant("(A2,A78)");
        card.code.assign(2, ' ');
        card.data.assign(78, ' ');
        const ReadResult r =
            readFormatted(ctx_.units, ctx_.cardio.INP, cardFormat, {&card.code, &card.data});
        return r.ok();
    }

  private:
    ProgramContext& ctx_;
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
    void commentLine(std::string_view code, std::string_view data) override {
        static const Format f = Format::constant("(26X,A2,78A1)");
        static const Format whole = Format::constant("(26X,A2,A78)");
        writeWithRun(ctx_, ctx_.cardio.IOUT, {.byChar = f, .whole = whole, .n = 78},
                     {std::string(code)}, data);
    }
    void comment(std::string_view code, std::string_view data, int32_t beforeLine) override {
        std::string text = std::string(code) + std::string(data);
        text.erase(text.find_last_not_of(' ') + 1);
        ctx_.inputLog.comments.push_back(LoggedComment{beforeLine, std::move(text)});
    }
    void emptyLine() override {
        static const Format f = Format::constant("()");
        report(f, {});
    }
    void cardLine(int32_t line, std::string_view code, std::string_view positions) override {
        static const Format f = Format::constant("(10X,I5,11X,A2,80A1)");
        static const Format whole = Format::constant("(10X,I5,11X,A2,A80)");
        writeWithRun(ctx_, ctx_.cardio.IOUT, {.byChar = f, .whole = whole, .n = 80},
                     {line, std::string(code)}, positions);
    }
    // The only one: the deck ended without its ZZ card.
    void warning(std::string_view text) override {
        modeLine(text);
        warnRun(ctx_, WarningFacts::pass("zz-missing", "ZZ"),
                "the input ends without a ZZ card closing the deck; it is read as if one did.");
    }
    void store(const ScratchRecord& record) override {
        static const Format f = Format::constant("(I5,2A2,80A1)");
        static const Format whole = Format::constant("(I5,2A2,A80)");
        writeWithRun(ctx_, ctx_.cardio.ISCR, {.byChar = f, .whole = whole, .n = 80},
                     {record.line, record.next, record.code}, record.positions);
    }

  private:
    void report(const Format& f, std::initializer_list<OutValue> values) {
        writeFormatted(ctx_.units, ctx_.cardio.IOUT, f, values);
    }
    ProgramContext& ctx_;
};

}  // namespace

void RDDECK(ProgramContext& ctx, bool& IEOF) {
    IoUnit& scratch = ctx.units.at(ctx.cardio.ISCR);
    scratch.rewind();
    ctx.inputLog.comments.clear();
    UnitCards cards(ctx);
    UnitListing listing(ctx);
    std::string first;
    IEOF = readDeck(cards, listing, ctx.reader, first);
    if (IEOF) return;
    scratch.rewind();
    ctx.cardio.NXTCOD = first;
}

}  // namespace kavri
