/*
 * Runs single basin passes of the driver with its calls replaced by functions that log their
 * names, then compares the log, the report lines and the deck state with what the cards should
 * lead to. CallLog builds the replaced calls, and a function given by the test plays the basin
 * reader by setting the records. The log is shared: the replaced calls and the recording exporters
 * append to one vector, so its order is the order in which the driver acted. DeckState carries
 * CALCOK from one pass to the next, so cases that must not affect each other use a new one. The
 * last test checks DEFLTS alone, without a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/stop.h"
#include "common/text.h"
#include "driver/deflts.h"
#include "driver/driver.h"
#include "run_files.h"

namespace kavri {
namespace {

// An exporter that logs the basin and the mark PMSBAS left in its value, or
// the end of the pass.
class RecordingExporter : public Exporter {
  public:
    // Keeps a reference to the caller's log, so that log has to outlive the exporter.
    RecordingExporter(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}
    void hyetographMade(ProgramContext&, BasinResults& results) override {
        // HYET(1) holds the length of the log when PMSBAS ran. After RDBASN and PMSBAS that is 2,
        // hence "FIRST BASIN1 2": the exporter saw the values of this very storm.
        calls_.push_back(name_ + " " + results.BNAME + " " +
                         std::to_string(static_cast<int>(results.temporal.HYET(1))));
    }
    // Logs no number, because this call also comes for passes in which PMSBAS never ran and left
    // no mark.
    void passEnded(ProgramContext&, const BasinResults& results) override {
        calls_.push_back(name_ + " end " + results.BNAME);
    }

  private:
    std::vector<std::string>& calls_;
    std::string name_;
};

// Driver calls that log what the driver asked for; the basin reader's work
// is given per test as a function setting the records.
struct CallLog {
    // Grows over successive passes, also when make() is called again, so expected lists for a
    // repeated pass include the earlier calls.
    std::vector<std::string> calls;
    int16_t stormErrors = 0;     // what PMSBAS adds
    bool hyetographMade = true;  // what PMSBAS reports
    // Read when make() runs, so it has to be set before. stormErrors and hyetographMade are read
    // when PMSBAS runs and can still be changed after make().
    bool withExporters = false;  // two recording exporters in the list

    // The functions capture this, so the CallLog must stay alive and in place while the returned
    // calls are in use. The reader function is copied into them and can be a temporary.
    DriverCalls make(std::function<void(ProgramContext&, int16_t&)> readBasin) {
        DriverCalls c;
        c.RDBASN = [this, readBasin](ProgramContext& ctx, bool& DECKND, int16_t& NERR) {
            calls.push_back("RDBASN");
            readBasin(ctx, NERR);
            DECKND = true;
        };
        c.PMPTAB = [this](ProgramContext&, BasinResults&) { calls.push_back("PMPTAB"); };
        c.BNDGEO = [this](ProgramContext&, int16_t&, BasinResults&) { calls.push_back("BNDGEO"); };
        c.PMSBAS = [this](ProgramContext&, int16_t& NERR, BasinResults& results) {
            calls.push_back("PMSBAS");
            // Adds to the count and does not set it, so errors counted earlier in the pass are
            // kept. The cast is needed because the sum is an int.
            NERR = static_cast<int16_t>(NERR + stormErrors);
            results.temporal.distributed = hyetographMade;
            // Taken after the push above, so the mark counts PMSBAS itself.
            results.temporal.HYET(1) = static_cast<float>(calls.size());
        };
        if (withExporters) {
            c.exporters.push_back(std::make_unique<RecordingExporter>(calls, "FIRST"));
            c.exporters.push_back(std::make_unique<RecordingExporter>(calls, "SECOND"));
        }
        // No expected list contains PLTSET or ZCLOSE; they are logged so that a call to either
        // during a basin pass fails the comparison.
        c.PLTSET = [this](ProgramContext&, std::string_view, std::string_view) {
            calls.push_back("PLTSET");
        };
        c.ZCLOSE = [this](ProgramContext&) { calls.push_back("ZCLOSE"); };
        return c;
    }
};

const std::string kError2 =
    " *** KAVRI ERROR 2 --- BOTH BA AND SI CARDS MUST BE USED WHEN BOUNDARY COORDINATES ARE NOT "
    "GIVEN.";
const std::string kError1 =
    " *** KAVRI ERROR 1 --- STORM AREA AND ORIENTATION MUST BE GIVEN WHEN ISHOYET AREAS ARE GIVEN "
    "ON SI CARDS";
const std::string kRemaining = "         REMAINING DATA WILL BE CHECKED FOR ERRORS.";

struct PassCase {
    // Names the case in failure messages; the fields after it are the records to set, the calls
    // expected and the whole report expected.
    const char* name;
    std::function<void(ProgramRecords&)> cards;
    std::vector<std::string> calls;
    std::vector<std::string> report;
};

TEST(BasinPass, ComputesOrReportsWhatTheCardsLeave) {
    // The blanks around the name show that the report prints it unchanged ("BASIN   CREEK "), and
    // 123.456 shows the rounding to 123.46.
    auto basin = [](ProgramRecords& r) {
        r.basin.BNAME = "  CREEK ";
        r.basin.BAREA = 123.456f;
    };
    const PassCase cases[] = {
        {"area and isohyet areas given",
         [&](ProgramRecords& r) {
             basin(r);
             // With NBND left at 0 the area has to come from the cards: BNDGEO is not called and
             // the BASIN AREA line is printed.
             r.cardsn.BASEEN = r.cardsn.SISEEN = true;
             r.isohyt.STMARE = 100.0f;
             r.stmpar.ORIENT = 200.0f;
         },
         {"RDBASN", "PMSBAS"},
         {"", "", " BASIN AREA =     123.46", "1"}},
        {"boundary and PMP cards",
         [&](ProgramRecords& r) {
             basin(r);
             // A boundary makes BNDGEO run and drops the BASIN AREA line; HPSEEN puts PMPTAB ahead
             // of it.
             r.basin.NBND = 4;
             r.cardsn.HPSEEN = true;
         },
         {"RDBASN", "PMPTAB", "BNDGEO", "PMSBAS"},
         {"1"}},
        {"neither boundary nor isohyet areas",
         [&](ProgramRecords& r) {
             basin(r);
             // One of the two cards is not enough. The error is counted and PMSBAS is skipped, but
             // the pass still finishes its page.
             r.cardsn.BASEEN = true;
         },
         {"RDBASN"},
         {"", kError2, "", "   1 ERRORS DETECTED IN CALCULATIONS FOR BASIN   CREEK ", kRemaining,
          "1"}},
        {"isohyet areas without a basin area or storm area",
         [&](ProgramRecords& r) {
             basin(r);
             // Both errors are reported in one pass: the first does not hide the second. An
             // orientation of 200 does not help while STMARE is 0, since error 1 needs only one of
             // the two to be absent.
             r.cardsn.SISEEN = true;
             r.stmpar.ORIENT = 200.0f;
         },
         {"RDBASN"},
         {"", kError2, "", kError1, "", "   2 ERRORS DETECTED IN CALCULATIONS FOR BASIN   CREEK ",
          kRemaining, "1"}},
        {"orientation 0 counts as not given",
         [&](ProgramRecords& r) {
             basin(r);
             // Both cards are there, so error 2 stays away and the area is printed before error 1
             // is found.
             r.cardsn.BASEEN = r.cardsn.SISEEN = true;
             r.isohyt.STMARE = 100.0f;
         },
         {"RDBASN"},
         {"", "", " BASIN AREA =     123.46", "", kError1, "",
          "   1 ERRORS DETECTED IN CALCULATIONS FOR BASIN   CREEK ", kRemaining, "1"}},
    };
    for (const auto& c : cases) {
        // Everything is new for each case, because CALCOK stays false after an error and would
        // keep the next case from computing.
        test::RunFiles run;
        run.openDeckAndReport({});
        CallLog log;
        DeckState deck;
        // Any value but 1 would do: it lets the check below see that the pass reset the count.
        run.ctx().cardio.LINES = 14;
        // The cards are applied inside the replaced reader, at the point of the pass where the
        // records are read, and not before the pass starts.
        runBasinPass(run.ctx(), log.make([&](ProgramContext& ctx, int16_t&) { c.cards(ctx); }),
                     deck);
        EXPECT_EQ(log.calls, c.calls) << c.name;
        EXPECT_EQ(run.report(), c.report) << c.name;
        // Report length stands in for success: the good cases give 4 and 1 lines, the failing ones
        // 6, 8 and 9. A new case has to keep to that split or this check needs its own field.
        EXPECT_EQ(deck.CALCOK, c.report.size() <= 4) << c.name;
        EXPECT_EQ(run.ctx().cardio.LINES, 1) << c.name;  // a new page follows the basin
    }
}

TEST(BasinPass, AnErrorStopsComputingForTheRestOfTheDeck) {
    test::RunFiles run;
    run.openDeckAndReport({});
    CallLog log;
    DeckState deck;
    // Has a boundary, so nothing in its own records stops the calculation; when it is skipped, the
    // cause is an earlier basin.
    auto good = [](ProgramContext& ctx, int16_t&) {
        ctx.basin.NBND = 5;
        ctx.basin.BNAME = "GOOD    ";
    };
    runBasinPass(run.ctx(), log.make([](ProgramContext& ctx, int16_t& NERR) {
        ctx.basin.BNAME = "BAD     ";
        NERR = 3;
    }),
                 deck);
    // Same deck state as the bad basin: this one is still read, so its input can be checked, but
    // nothing is computed.
    runBasinPass(run.ctx(), log.make(good), deck);
    EXPECT_FALSE(deck.CALCOK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"RDBASN", "RDBASN"}));

    // A calculation error counts the same way.
    DeckState next;
    // The storm of the next pass now adds one error. Its report says 1 and not 4, so the 3 input
    // errors above are not carried over.
    log.stormErrors = 1;
    runBasinPass(run.ctx(), log.make(good), next);
    // Back to 0, so that the last pass can be stopped only by CALCOK.
    log.stormErrors = 0;
    runBasinPass(run.ctx(), log.make(good), next);
    EXPECT_FALSE(next.CALCOK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"RDBASN", "RDBASN", "RDBASN", "BNDGEO", "PMSBAS",
                                                   "RDBASN"}));
    // The passes that are only read add nothing, and the single "1" follows the basin that reached
    // PMSBAS.
    EXPECT_EQ(run.report(),
              (std::vector<std::string>{
                  "", "   3 ERRORS DETECTED IN INPUT DATA FOR BASIN BAD     ", kRemaining, "",
                  "   1 ERRORS DETECTED IN CALCULATIONS FOR BASIN GOOD    ", kRemaining, "1"}));
}

// The driver hands each basin's results to the exporters of the list in its
// order after the storm; a basin whose hyetograph was not made (ERROR 23) is
// not exported, one whose averages had an error is. Every pass's end reaches
// each exporter, an input error's and a stopped run's too.
TEST(BasinPass, HandsEachBasinsResultsToTheExporters) {
    struct Pass {
        const char* name;
        bool made;
        int16_t errors;
        int16_t inputErrors;
        std::vector<std::string> calls;
    };
    // The made flag and the error count vary separately: BASIN4 and BASIN5 both have one storm
    // error, and only the flag decides whether hyetographMade is called. BASIN6 shows that the
    // name reaches the exporters even though the pass ends after the reader.
    const Pass passes[] = {
        {"BASIN1",
         true,
         0,
         0,
         {"RDBASN", "PMSBAS", "FIRST BASIN1 2", "SECOND BASIN1 2", "FIRST end BASIN1",
          "SECOND end BASIN1"}},
        {"BASIN4", false, 1, 0, {"RDBASN", "PMSBAS", "FIRST end BASIN4", "SECOND end BASIN4"}},
        {"BASIN5",
         true,
         1,
         0,
         {"RDBASN", "PMSBAS", "FIRST BASIN5 2", "SECOND BASIN5 2", "FIRST end BASIN5",
          "SECOND end BASIN5"}},
        {"BASIN6", true, 0, 2, {"RDBASN", "FIRST end BASIN6", "SECOND end BASIN6"}},
    };
    for (const Pass& p : passes) {
        test::RunFiles run;
        run.openDeckAndReport({});
        CallLog log;
        log.hyetographMade = p.made;
        log.stormErrors = p.errors;
        log.withExporters = true;
        DeckState deck;
        runBasinPass(run.ctx(), log.make([&](ProgramContext& ctx, int16_t& NERR) {
            ctx.basin.BNAME = p.name;
            // Enough for a pass without a boundary, so the log is RDBASN, PMSBAS and then the
            // exporters.
            ctx.cardsn.BASEEN = ctx.cardsn.SISEEN = true;
            ctx.isohyt.STMARE = 100.0f;
            ctx.stmpar.ORIENT = 200.0f;
            NERR = p.inputErrors;
        }),
                     deck);
        EXPECT_EQ(log.calls, p.calls) << p.name;
    }

    // A stop in the storm stage: the pass's end reaches the exporters before
    // the stop goes on.
    test::RunFiles run;
    run.openDeckAndReport({});
    CallLog log;
    log.withExporters = true;
    DriverCalls calls = log.make([](ProgramContext& ctx, int16_t&) {
        ctx.basin.BNAME = "STOPPED";
        // A boundary is needed to make the driver call BNDGEO, which throws below.
        ctx.basin.NBND = 4;
    });
    // Replaces the logging version, so BNDGEO itself does not appear in the expected log.
    calls.BNDGEO = [](ProgramContext&, int16_t&, BasinResults&) { throw AbortRun("stop"); };
    DeckState deck;
    EXPECT_THROW(runBasinPass(run.ctx(), calls, deck), AbortRun);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"RDBASN", "FIRST end STOPPED", "SECOND end STOPPED"}));
}

TEST(Deflts, SetsTheDeckDefaults) {
    test::RunFiles run;
    // A reference into the context, so what DEFLTS changes there is seen through r.
    ProgramRecords& r = run.ctx();
    // The fields expected to change first get a value other than their default; otherwise a
    // default that DEFLTS failed to set could pass unnoticed.
    r.plot.PLTCPI = 12;
    r.plot.PLTLPI = 8;
    r.timdst.SEQ.fill(1);
    r.stmpar.NPEAK = 5;
    r.stmpar.ORIENT = 200.0f;
    r.isohyt.STMARE = 900.0f;
    r.punopt.PUNON = true;
    r.punopt.PUNFMT = fixedText("(10F8.2)", 72);
    r.timdst.DEPMUL = 1.1f;
    r.basin.SCALE = 2.0f;
    r.cardsn.SCSEEN = r.cardsn.SISEEN = r.cardsn.BASEEN = true;
    r.timdst.TINT = 60.0f;
    r.timdst.RATIO1 = 0.3f;
    r.stmpar.PREFOR = 210.0f;
    DEFLTS(run.ctx());
    EXPECT_EQ(r.plot.PLTCPI, 10);
    EXPECT_EQ(r.plot.PLTLPI, 6);
    // The order starts at 7 and steps outwards on alternate sides, 6, 8, 5, 9 and so on to 12 and
    // 1, using each number from 1 to 12 once.
    EXPECT_EQ(r.timdst.SEQ.values(),
              (std::array<int16_t, 12>{7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1}));
    EXPECT_EQ(r.stmpar.NPEAK, 3);
    EXPECT_EQ(r.stmpar.ORIENT, 0.0f);
    EXPECT_EQ(r.isohyt.STMARE, 0.0f);
    EXPECT_FALSE(r.punopt.PUNON);
    // The format text has 17 characters and is filled with blanks to the field's 72, so the
    // comparison covers the padding too.
    EXPECT_EQ(r.punopt.PUNFMT, "('PI',F6.3,9F8.3)" + std::string(72 - 17, ' '));
    EXPECT_EQ(r.timdst.DEPMUL, 1.0f);
    EXPECT_EQ(r.basin.SCALE, 1.0f);
    EXPECT_FALSE(r.cardsn.SCSEEN);
    EXPECT_FALSE(r.cardsn.SISEEN);
    EXPECT_EQ(r.timdst.TINT, 360.0f);
    // Not deck defaults: kept.
    EXPECT_TRUE(r.cardsn.BASEEN);
    EXPECT_EQ(r.timdst.RATIO1, 0.3f);
    EXPECT_EQ(r.stmpar.PREFOR, 210.0f);
}

}  // namespace
}  // namespace kavri
