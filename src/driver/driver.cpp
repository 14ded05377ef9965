/*
 * Takes a run from its first banner to its normal end. runDriver calls startRun, runDecks and
 * shutdown in that order, with the ProgramContext carrying the state between them. runDecks reads
 * a deck, sets the defaults and repeats runBasinPass until DECKND is set. Each pass works out one
 * basin through the functions in DriverCalls and hands its BasinResults to the exporters. Errors
 * are counted in ctx.outcome and switch off CALCOK, after which the deck's remaining basins are
 * read but not computed. stopBySignal does the closing work for a run ended by a SignalStop.
 */
#include "driver/driver.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/numeric.h"
#include "dbstore/library_state.h"
#include "driver/banner.h"
#include "driver/deflts.h"
#include "driver/driver_messages.h"
#include "driver/inherited_values.h"
#include "driver/library_links.h"
#include "driver/rddeck.h"
#include "driver/rdgent.h"
#include "platform/output_check.h"
#include "platform/unit_format.h"
#include "records/page_fit.h"

namespace kavri {

namespace {

constexpr int16_t kNewPage = 100;  // more lines than a page holds

// The sum is made in 32 bits and then clamped, so a full int16 counter stays at its limit instead
// of wrapping to a negative value.
void addLines(ProgramContext& ctx, int n) {
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + n);
}

void addError(int16_t& NERR) {
    NERR = clampInt16(int32_t{NERR} + 1);
}

}  // namespace

void startReport(LibraryState& lib, ProgramContext& ctx) {
    connectLibraries(lib, ctx);
    // ISW 0 adds the block letters to this first banner; the banners in runDecks pass 1 and go
    // without them.
    BANNER(ctx, 0, kRevision);
    ctx.dbfile.DBOPEN = false;
}

void startRun(LibraryState& lib, ProgramContext& ctx) {
    RDGENT(ctx);
    startReport(lib, ctx);
}

void exportResults(ProgramContext& ctx, const DriverCalls& calls, BasinResults& results) {
    if (!results.temporal.distributed) return;
    for (const std::unique_ptr<Exporter>& exporter : calls.exporters) {
        exporter->hyetographMade(ctx, results);
    }
}

int endExports(const ProgramContext& ctx, const DriverCalls& calls, int exitStatus) {
    int status = exitStatus;
    for (const std::unique_ptr<Exporter>& exporter : calls.exporters) {
        // Each exporter is told the run's own exit status, not one raised by an exporter before
        // it, and a problem in one does not keep the others from ending. A status of 0 becomes 1
        // on a problem; a status of 2 stays 2.
        const std::string problem = exporter->runEnded(ctx, exitStatus);
        if (problem.empty()) continue;
        std::cout.flush();
        std::cerr << "kavri: " << problem << '\n';
        if (status == 0) status = 1;
    }
    return status;
}

namespace {

// The pass's part of the input log, and the comment cards before its cards
// (at the deck's end, all that are left).
void takeInput(ProgramContext& ctx, DeckState& deck, BasinResults& results) {
    BasinInput& input = results.input;
    input.deck = deck.number;
    input.log = std::move(ctx.inputLog.pass);
    // A moved-from log has no dependable content, so a fresh one takes its place.
    ctx.inputLog.pass = PassLog{};
    const std::vector<LoggedComment>& comments = ctx.inputLog.comments;
    const int32_t last = input.log.cards.empty() ? 0 : input.log.cards.back().line;
    while (deck.commentsTaken < comments.size() &&
           (deck.DECKND || comments[deck.commentsTaken].beforeLine <= last)) {
        input.comments.push_back(comments[deck.commentsTaken++]);
    }
}

void computeBasinPass(ProgramContext& ctx, const DriverCalls& calls, DeckState& deck,
                      BasinResults& results) {
    static const Format basinArea = Format::constant("(/,/,' BASIN AREA = ',F10.2)");
    RunOutcome& outcome = ctx.outcome;
    int16_t NERR = 0;
    calls.RDBASN(ctx, deck.DECKND, NERR);
    results.BNAME = ctx.basin.BNAME;
    ++outcome.basins;
    // Input errors end the pass before any calculation. CALCOK belongs to the deck, so the next
    // deck begins with a new DeckState.
    if (NERR > 0) {
        deck.CALCOK = false;
        outcome.inputErrors += NERR;
        inputErrorSummary(ctx, NERR);
        return;
    }
    if (!deck.CALCOK) return;

    warnInheritedValues(ctx, deck.number);
    if (ctx.cardsn.HPSEEN) calls.PMPTAB(ctx, results);
    if (ctx.basin.NBND > 0) {
        // Kept from before the call, because BNDGEO can set SCSEEN itself and the two cases could
        // not be told apart afterwards.
        const bool centreSet = ctx.cardsn.SCSEEN;
        calls.BNDGEO(ctx, NERR, results);
        // Without a centre the boundary's centroid became the storm centre.
        if (!centreSet && ctx.cardsn.SCSEEN) ctx.inputLog.stormCentre.thisPass = true;
        if (NERR <= 0) warnCentreOutside(ctx);
    } else if (ctx.cardsn.BASEEN && ctx.cardsn.SISEEN) {
        writeFormatted(ctx.units, ctx.cardio.IOUT, basinArea, {ctx.basin.BAREA});
        // Two empty lines from the slashes and the text line make 3.
        addLines(ctx, 3);
        results.boundary.BAREA = ctx.basin.BAREA;
    } else {
        basinAreaError(ctx);
        addError(NERR);
    }
    // DEFLTS sets both values to 0, so this catches one that was never given. It is tested even
    // after an area error, so one pass can report both.
    if (ctx.cardsn.SISEEN && (ctx.isohyt.STMARE <= 0.0f || ctx.stmpar.ORIENT <= 0.0f)) {
        stormAreaError(ctx);
        addError(NERR);
    }
    // PMSBAS can raise NERR itself, which is why the count is tested again below.
    if (NERR <= 0) calls.PMSBAS(ctx, NERR, results);
    exportResults(ctx, calls, results);
    if (NERR > 0) {
        deck.CALCOK = false;
        outcome.calculationErrors += NERR;
        calculationErrorSummary(ctx, NERR);
    } else {
        ++outcome.computed;
        results.computed = true;
    }
    PAGFIT(ctx, kNewPage);
}

}  // namespace

void runBasinPass(ProgramContext& ctx, const DriverCalls& calls, DeckState& deck) {
    // Declared outside the try block so that the handlers can still pass on what was filled in
    // before the exception.
    BasinResults results;
    ctx.inputLog.pass = PassLog{};
    ctx.inputLog.pendingLines.clear();
    // Runs once on each way out of the pass. takeInput moves the input log into results, so it has
    // to come before the exporters receive them.
    const auto keep = [&] {
        noteValuesSet(ctx, deck.number);
        takeInput(ctx, deck, results);
        for (const std::unique_ptr<Exporter>& exporter : calls.exporters) {
            exporter->passEnded(ctx, results);
        }
    };
    try {
        computeBasinPass(ctx, calls, deck, results);
    } catch (const SignalStop& stop) {
        // Stopped while its storm was stored: computed, as the run's summary
        // counts it, and stored unless the wait for the file was cut.
        results.computed = true;
        results.database.asked = true;
        results.database.stored = !stop.beforeWriting();
        keep();
        throw;
    } catch (...) {
        // The run stops in this pass: what it read and computed so far.
        keep();
        throw;
    }
    keep();
}

void runDecks(ProgramContext& ctx, const DriverCalls& calls) {
    int32_t decks = 0;
    for (;;) {
        bool IEOF = false;
        RDDECK(ctx, IEOF);
        // The end of input leaves before the banner and the deck count, so only decks that were
        // read are numbered, from 1.
        if (IEOF) return;
        BANNER(ctx, 1, kRevision);
        DeckState deck;
        deck.number = ++decks;
        calls.PLTSET(ctx, "PLOT", "OFF ");
        DEFLTS(ctx);
        while (!deck.DECKND) {
            runBasinPass(ctx, calls, deck);
            // What the basin printed and punched reaches the files now, so
            // that a run stopped later (a signal, waiting on the next deck)
            // keeps it.
            flushOrStop(ctx.units, ctx.cardio.IOUT);
            flushOrStop(ctx.units, ctx.cardio.IPUN);
        }
    }
}

namespace {
// The punch and report units go through closeOrStop, since a failed close there could mean lost
// output. The scratch file is deleted as it closes.
void closeUnits(ProgramContext& ctx) {
    const CARDIO& io = ctx.cardio;
    ctx.units.close(io.INP);
    closeOrStop(ctx.units, io.IPUN);
    ctx.units.close(io.ISCR, CloseStatus::Delete);
    ctx.units.close(io.ITAB);
    closeOrStop(ctx.units, io.IOUT);
}
}  // namespace

// The exception left computeBasinPass before it counted the basin as computed, so the count is
// made up here.
int stopBySignal(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls,
                 const SignalStop& stop) {
    // The signal came while the basin's storm was being stored: the basin
    // was computed, and its storm is stored unless the wait was cut.
    ++ctx.outcome.computed;
    if (stop.beforeWriting()) ++ctx.outcome.storesFailed;
    if (ctx.dbfile.DBOPEN) calls.ZCLOSE(ctx);
    closeUnits(ctx);
    std::cerr << "kavri: " << stop.what() << "; the database file is closed." << std::endl;
    disconnectLibraries(lib);
    return stop.exitStatus();
}

void shutdown(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls) {
    // The database is closed while the units in ctx are still open.
    if (ctx.dbfile.DBOPEN) calls.ZCLOSE(ctx);
    closeUnits(ctx);
    static const Format endMessage = Format::constant("(A)");
    // Written after the output units are closed, so a close that stops the run also keeps this
    // message from appearing.
    writeFormatted(ctx.units.console(), endMessage, {std::string("NORMAL END OF KAVRI")});
    flushOrStop(ctx.units.console());
    disconnectLibraries(lib);
}

void runDriver(LibraryState& lib, ProgramContext& ctx) {
    runDriver(lib, ctx, builtDriverCalls(lib));
}

// No exception is caught here, so shutdown runs only when runDecks has come to the end of the
// input.
void runDriver(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls) {
    startRun(lib, ctx);
    runDecks(ctx, calls);
    shutdown(lib, ctx, calls);
}

}  // namespace kavri
