// ZPTDTS: stores a series given by pathname parts, a start and an end.
#include <algorithm>
#include <string>

#include "common/text.h"
#include "dates/date_text_out.h"
#include "dates/interval_step.h"
#include "dates/interval_table.h"
#include "dates/pathname_form.h"
#include "dates/time_of_day.h"
#include "dates/time_text.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/block_values.h"
#include "timeseries/regular_store.h"
#include "timeseries/series_messages.h"
#include "timeseries/series_request.h"

namespace kavri {

namespace {

constexpr int16_t kDateStyle = 104;
// The largest int16_t, the type in which the number of values is handed on.
constexpr int32_t kMostValues = 32767;

// One end of the time window, as the texts that ZSRTSX and the messages take and as the day number
// shown beside them.
struct Moment {
    std::string date;
    std::string time;
    int32_t day;
};

// The normalised time as a date text (style 104) and an HHMM text.
Moment moment(int32_t day, int16_t minutes) {
    int32_t d = 0;
    int16_t m = 0;
    // Text and day both come from the normalised pair, so they agree even when the caller's
    // minutes run past the day.
    NRMTIM(day, minutes, d, m);
    Moment t{std::string(12, ' '), std::string(4, ' '), d};
    int16_t length = 0;
    DAYTXT(d, kDateStyle, t.date, length);
    t.date.resize(static_cast<std::size_t>(std::max<int16_t>(length, 0)));
    MINHHM(m, t.time);
    return t;
}

}  // namespace

ZptdtsResult ZPTDTS(LibraryState& lib, Ifltab IFLTAB, const ZptdtsRequest& q) {
    ZptdtsResult result;
    // INTTAB works on variables, so it gets a copy of the interval. Status goes in as the
    // direction of the lookup and comes back as the kind of interval found.
    int32_t minutes = q.interval;
    std::string ePart(12, ' ');
    int16_t perBlock = 0;
    int16_t status = kMinutesToName;
    INTTAB(minutes, ePart, perBlock, status);
    if (status != kRegularInterval) {
        if (messageAt(lib, series::kFatalLevel)) {
            writeMessage(lib, " -----RBX---ZPTDTS;  ERROR:  Unrecognizable Time Interval");
            writeMessage(lib, " Interval Specified:" + fmtInt(q.interval, 8));
        }
        result.ISTAT = series::kNonStandardInterval;
        return result;
    }

    std::string pathname(kMaxPathname, ' ');
    int16_t npath = 0;
    // The E part is padded with blanks to 12 characters, so its used length has to be found before
    // the pathname is built.
    const auto ne = static_cast<int16_t>(LASTNB(ePart));
    // No D part is given: the store makes one for each block from that block's date.
    PTHFRL({.a = q.partA,
            .na = q.NA,
            .b = q.partB,
            .nb = q.NB,
            .c = q.partC,
            .nc = q.NC,
            .e = ePart,
            .ne = ne,
            .f = q.partF,
            .nf = q.NF},
           pathname, npath);
    pathname.resize(static_cast<std::size_t>(npath));

    const Moment start = moment(q.startDay, q.startMinutes);
    const Moment end = moment(q.endDay, q.endMinutes);
    int32_t d1 = 0;
    int16_t t1 = 0;
    int32_t d2 = 0;
    int16_t t2 = 0;
    // Normalised again because Moment keeps the minutes as text, while CNTINT needs numbers.
    NRMTIM(q.startDay, q.startMinutes, d1, t1);
    NRMTIM(q.endDay, q.endMinutes, d2, t2);
    // Both ends count: hourly values from 01:00 to 24:00 of one day are 23 intervals apart and
    // make 24 values.
    const int32_t count = int32_t{CNTINT(q.interval, 0, d1, t1, d2, t2)} + 1;
    // Clamped so that the cast holds. An illegal window still reports a number: a count of -4
    // becomes 0 and 32768 becomes 32767, while the message below shows the real count.
    result.NVALS = static_cast<int16_t>(std::clamp<int32_t>(count, 0, kMostValues));
    if (count < 1 || count > kMostValues) {
        writeMessage(lib, " -----RBX---ZPTDTS;  ERROR:  Illegal Time Window Given");
        writeMessage(lib, " Number of Values:" + fmtInt(count, 8));
        writeMessage(lib, " Starting Date: " + start.date + ",  Time: " + start.time +
                              fmtInt(start.day, 10));
        writeMessage(lib,
                     " Ending Date: " + end.date + ",  Time: " + end.time + fmtInt(end.day, 10));
        result.ISTAT = series::kBadStart;
        return result;
    }

    // The end is not passed on; the store derives it from the start and NVALS.
    result.ISTAT = ZSRTSX(lib, IFLTAB,
                          {.pathname = pathname,
                           .startDate = start.date,
                           .startTime = start.time,
                           .NVALS = result.NVALS,
                           .values = q.values,
                           .units = q.units,
                           .type = q.type});
    return result;
}

}  // namespace kavri
