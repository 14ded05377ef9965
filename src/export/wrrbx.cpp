/*
 * Stores one series in the database file and reports where it went. The first call opens the file,
 * and the DBFILE in the program context keeps it open and carries the pathname parts from call to
 * call. Each call settles the parts, derives the start and end times from part D and the interval,
 * and hands the values to ZPTDTS. A file that cannot be opened ends the run by an exception,
 * whereas a failed store is counted and flagged in the result.
 */
#include "export/wrrbx.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "common/numeric.h"
#include "common/stop.h"
#include "common/text.h"
#include "dates/date_text_in.h"
#include "dates/interval_step.h"
#include "dbstore/dbstore.h"
#include "dbstore/options.h"
#include "export/block_pathname.h"
#include "export/database_refusal.h"
#include "platform/unit_format.h"
#include "records/zw_parts.h"
#include "timeseries/regular_store.h"

namespace kavri {

namespace {

constexpr std::string_view kUnits = "INCHES  ";
constexpr std::string_view kType = "PER-CUM ";

// Opens DBNAME. A file the library refuses is left as it is; storing nothing
// and ending the run normally would hide that, so the run stops here.
void openDatabase(LibraryState& lib, ProgramContext& ctx) {
    DBFILE& db = ctx.dbfile;
    int32_t status = 0;
    ZOPEN(lib, db.IFLTAB, db.DBNAME, status);
    if (status != 0) {
        static const Format refused = Format::constant(
            "(/,' *** DATABASE FILE ',A,' CANNOT BE USED (ZOPEN STATUS',I5,'); THE RUN ENDS')");
        std::string name;
        int length = 0;
        bool exists = false;
        ZFNAME(db.DBNAME, name, length, exists);
        writeFormatted(ctx.units, ctx.cardio.IOUT, refused, {name, status});
        db.refusal = databaseRefusal(status);
        throw AbortRun("KAVRI STOPPED: DATABASE FILE " + name + " CANNOT BE USED (ZOPEN STATUS " +
                       std::to_string(status) + "): " + db.refusal);
    }
    // Set only after ZOPEN has succeeded, so a refused file never counts as open.
    db.DBOPEN = true;
    db.keptParts = ZwParts{};
    ZSET(lib, "PRGN", "KAVR", 0);
}

}  // namespace

StoredStorm WRRBX(LibraryState& lib, ProgramContext& ctx, const WrrbxRequest& request) {
    const std::span<const float> VAL = request.VAL;
    const int16_t N = request.N;
    const std::string& NAME = request.NAME;
    const int32_t interval = request.interval;
    const bool nameAsB = request.nameAsB;
    // Checked before the file is opened, so a wrong count leaves the database untouched. An N of 0
    // or less passes and becomes an empty span below.
    if (N > 0 && static_cast<std::size_t>(N) > VAL.size()) {
        throw std::out_of_range("WRRBX: " + std::to_string(N) + " values asked, " +
                                std::to_string(VAL.size()) + " given");
    }
    DBFILE& db = ctx.dbfile;
    if (!db.DBOPEN) openDatabase(lib, ctx);

    ZwParts& parts = db.keptParts;
    takeZwParts(db.ZWTEXT, NAME, parts);
    // This must follow takeZwParts to override the B it settled; NB is the full width of the part,
    // not the length of the name.
    if (nameAsB) {
        parts.B = fixedText(NAME, ZwParts::kSizeB);
        parts.NB = static_cast<int16_t>(ZwParts::kSizeB);
    }

    // The first value stands at the end of the first interval of the start day.
    int32_t startDay = 0;
    int16_t dateError = 0;
    TXTDAY(lib.clock, parts.D, startDay, dateError);
    const int16_t startMinutes = clampInt16(interval);
    // The last value lies N - 1 intervals after the first: 24 values at 60 minutes start at minute
    // 60 and end 23 steps later at 1440, the end of the start day.
    const AddintResult end = ADDINT({.interval = interval,
                                     .count = clampInt16(int32_t{N} - 1),
                                     .startJulian = startDay,
                                     .startMinutes = startMinutes});
    const int32_t endDay = end.endJulian;
    const int16_t endMinutes = end.endMinutes;

    // The store reports its own problems in the report; a storm it did not
    // take is counted, so that the run does not end as a success.
    const ZptdtsResult stored =
        ZPTDTS(lib, db.IFLTAB,
               {.partA = parts.A,
                .NA = parts.NA,
                .partB = parts.B,
                .NB = parts.NB,
                .partC = parts.C,
                .NC = parts.NC,
                .partF = parts.F,
                .NF = parts.NF,
                .startDay = startDay,
                .startMinutes = startMinutes,
                .endDay = endDay,
                .endMinutes = endMinutes,
                .interval = interval,
                .values = VAL.first(static_cast<std::size_t>(std::max<int16_t>(N, 0))),
                .units = kUnits,
                .type = kType});
    if (stored.ISTAT != 0) ++ctx.outcome.storesFailed;

    StoredStorm written;
    written.asked = true;
    written.stored = stored.ISTAT == 0;
    int length = 0;
    bool exists = false;
    ZFNAME(db.DBNAME, written.file, length, exists);
    // A negative length is taken as 0, since the cast to size_t would turn it into a huge one.
    written.file.resize(static_cast<std::size_t>(std::max(length, 0)));
    written.startKnown = dateError == 0;
    written.startDay = startDay;
    // The block's name depends on the start day, so it is formed only when that day was read.
    if (written.startKnown) written.pathname = firstBlockPathname(parts, startDay, interval);
    return written;
}

}  // namespace kavri
