#include "driver/rddeck.h"

#include <vector>

#include "driver/deck_reader.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

// One-character texts of a run of positions, for the nA1 lists of the
// listing and scratch formats.
void appendChars(std::vector<OutValue>& values, std::string_view chars) {
    for (const char c : chars) values.emplace_back(std::string(1, c));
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
        std::vector<OutValue> values{std::string(code)};
        appendChars(values, data);
        writeFormatted(ctx_.units, ctx_.cardio.IOUT, f, values);
    }
    void emptyLine() override {
        static const Format f = Format::constant("()");
        report(f, {});
    }
    void cardLine(int32_t line, std::string_view code, std::string_view positions) override {
        static const Format f = Format::constant("(10X,I5,11X,A2,80A1)");
        std::vector<OutValue> values{line, std::string(code)};
        appendChars(values, positions);
        writeFormatted(ctx_.units, ctx_.cardio.IOUT, f, values);
    }
    void warning(std::string_view text) override { modeLine(text); }
    void store(const ScratchRecord& record) override {
        static const Format f = Format::constant("(I5,2A2,80A1)");
        std::vector<OutValue> values{record.line, record.next, record.code};
        appendChars(values, record.positions);
        writeFormatted(ctx_.units, ctx_.cardio.ISCR, f, values);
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
    UnitCards cards(ctx);
    UnitListing listing(ctx);
    std::string first;
    IEOF = readDeck(cards, listing, ctx.reader, first);
    if (IEOF) return;
    scratch.rewind();
    ctx.cardio.NXTCOD = first;
}

}  // namespace kavri
