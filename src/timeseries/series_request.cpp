/*
 * Turns the caller's texts into the SeriesRequest that block handling works from. checkPathname
 * fills in the pathname and its parts; checkWindow then reads the E part of the same request for
 * the interval and works out the standard times of the first and last value, so it must run
 * second. The first failed check writes its message and returns, leaving the fields of later steps
 * as they were.
 */
#include "timeseries/series_request.h"

#include "common/text.h"
#include "dates/date_text_in.h"
#include "dates/day_number.h"
#include "dates/interval_offset.h"
#include "dates/interval_step.h"
#include "dates/interval_table.h"
#include "dates/pathname_form.h"
#include "dates/pathname_split.h"
#include "dates/time_text.h"
#include "dbstore/constants.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/series_messages.h"

namespace kavri::series {

namespace {

constexpr int16_t kMinPathChars = 2;
constexpr std::size_t kDPart = 3;  // indexes of the D and E parts
constexpr int16_t kEPart = 4;
constexpr int kPathSlashes = 7;
constexpr int kBlockDateChars = 9;  // 01JAN1999
constexpr int16_t kStandardBoundary = 1;
constexpr int16_t kDayMinutes = 1440;

// NBLIMS gives limits counted from 1, with first 0 for a blank text. For "  AB " they are 3 and 4,
// so two characters are taken from index 2.
std::string trimmed(std::string_view text) {
    int first = 0;
    int last = 0;
    NBLIMS(text, first, last);
    if (first == 0) return {};
    return std::string(text.substr(static_cast<std::size_t>(first - 1),
                                   static_cast<std::size_t>(last - first + 1)));
}

// Every part within 32 characters, and the pathname of a block (the D part
// a 9-character date) within 80: a longer one would be cut, and series that
// differ only in what is cut would share their records.
bool blockPathFits(const SeriesRequest& request) {
    // Starts at 7 + 9 = 16, which leaves 64 of the 80 characters for the other five parts. The
    // given D part is not added because the block date replaces it, though its own length is still
    // limited.
    int length = kPathSlashes + kBlockDateChars;
    for (std::size_t i = 0; i < request.parts.size(); ++i) {
        if (request.lengths[i] > kMaxPart) return false;
        if (i != kDPart) length += static_cast<int>(trimmed(request.parts[i]).size());
    }
    return length <= kMaxPathChars;
}

}  // namespace

int16_t checkPathname(LibraryState& lib, std::string_view routine, std::string_view pathname,
                      SeriesRequest& request) {
    const int n = LASTNB(pathname);
    request.pathname = std::string(pathname.substr(0, static_cast<std::size_t>(n)));
    // Capped one above the limit, so a very long text cannot overflow 16 bits yet still shows as
    // too long.
    request.npath = static_cast<int16_t>(n > kMaxPathChars ? kMaxPathChars + 1 : n);
    // Holds when the length is out of range and no split is tried, so that case fails below like a
    // bad split.
    int16_t status = kNotSplit;
    if (n >= kMinPathChars && n <= kMaxPathChars) {
        PathnameParts split = PTHSPL(request.pathname, request.npath, kMaxPart);
        request.parts = std::move(split.parts);
        request.lengths = split.lengths;
        status = split.status;
    }
    if (status == 0 && blockPathFits(request)) return 0;
    fatalMessage(lib, routine, "ILLEGAL PATHNAME OR PATHAME LENGTH", " Length: " + fmtInt(n, 4),
                 request.pathname);
    return kBadPathname;
}

int16_t checkWindow(LibraryState& lib, const SeriesWindow& w, SeriesRequest& request) {
    std::string ePart = request.parts[kEPart];
    int32_t minutes = 0;
    int16_t perBlock = 0;
    // The status goes into INTTAB as the direction of the lookup, name to minutes, and comes back
    // as the kind of interval found.
    int16_t status = kNameToMinutes;
    INTTAB(minutes, ePart, perBlock, status);
    if (status != kRegularInterval) {
        fatalMessage(lib, w.routine, "NON-STANDARD TIME INTERVAL",
                     " Interval: " + trimmed(request.parts[kEPart]) + fmtInt(minutes, 8),
                     request.pathname);
        return kNonStandardInterval;
    }
    request.interval = minutes;
    request.valuesPerBlock = perBlock;

    // Also keeps the step count NVALS - 1 below from going negative.
    if (w.NVALS < 1) {
        fatalMessage(lib, w.routine,
                     "NUMBER OF VALUES TO " + std::string(w.action) + " IS LESS THAN 1",
                     " NVALS: " + fmtInt(w.NVALS, 6), request.pathname);
        return kTooFewValues;
    }

    const std::string dateText = trimmed(w.startDate);
    int32_t day = kNoDate;
    int16_t error = 0;
    TXTDAY(lib.clock, dateText, day, error);
    if (error != 0) {
        fatalMessage(lib, w.routine, "ILLEGAL STARTING DATE SPECIFIED",
                     " Date: " + dateText + fmtInt(day, 10), request.pathname);
        return kBadStart;
    }
    int16_t time = HHMMIN(w.startTime);
    if (time < 0 || time > kDayMinutes) {
        fatalMessage(lib, w.routine, "ILLEGAL STARTING TIME SPECIFIED",
                     " Time: " + std::string(w.startTime) + fmtInt(time, 6), request.pathname);
        return kBadStart;
    }
    // Midnight belongs to the day that ends, so minutes run 1..1440: day 100 at 0 becomes day 99
    // at 1440.
    if (time == 0) {
        time = kDayMinutes;
        --day;
    }

    int32_t offset = 0;
    // Moves day and time in place to the standard time, so they are stored only afterwards. At an
    // interval of 60, a start at minute 620 becomes 660 with offset 20.
    INTOFS(day, time, request.interval, kStandardBoundary, offset);
    request.startDay = day;
    request.startMinutes = time;
    request.offset = offset;
    // The last value lies NVALS - 1 intervals after the first: 24 hourly values from minute 60 end
    // 23 steps later, at minute 1440. A single value ends where it starts.
    const AddintResult end = ADDINT({.interval = request.interval,
                                     .count = static_cast<int16_t>(w.NVALS - 1),
                                     .startJulian = day,
                                     .startMinutes = time});
    request.endDay = end.endJulian;
    request.endMinutes = end.endMinutes;
    return 0;
}

}  // namespace kavri::series
