/*
 * Builds the pathname of the block that holds a series' first day. The block's start date and the
 * interval's name are made first, then joined with the card's parts by PTHFRL. If either cannot be
 * made the result is empty, so callers must allow for that.
 */
#include "export/block_pathname.h"

#include <algorithm>

#include "common/text.h"
#include "dates/date_text_out.h"
#include "dates/interval_table.h"
#include "dates/pathname_form.h"
#include "timeseries/block_kind.h"

namespace kavri {

namespace {

constexpr int16_t kUpperDayMonthYear = 104;  // 01JAN1999

}  // namespace

std::string firstBlockPathname(const ZwParts& parts, int32_t startDay, int32_t interval) {
    // The D part comes from the start of the block and not from startDay, which may lie well
    // inside it.
    const BlkbegResult first = BLKBEG({.julian = startDay, .interval = interval});
    if (first.status != 0) return {};
    std::string date(9, ' ');
    const YmdtxtResult written = YMDTXT(
        {.year = first.year, .month = first.month, .day = first.day, .style = kUpperDayMonthYear},
        date);
    std::string e(10, ' ');
    int16_t perBlock = 0;
    // The flag works both ways: it asks for minutes to be turned into a name, and afterwards tells
    // whether the interval is a regular one.
    int16_t flag = kMinutesToName;
    int32_t minutes = interval;
    INTTAB(minutes, e, perBlock, flag);
    if (written.error != 0 || flag != kRegularInterval) return {};
    std::string pathname(kMaxPathname, ' ');
    int16_t length = 0;
    const auto eLength = static_cast<int16_t>(trimRight(e).size());
    PTHFRL({.a = parts.A,
            .na = parts.NA,
            .b = parts.B,
            .nb = parts.NB,
            .c = parts.C,
            .nc = parts.NC,
            .d = date,
            .nd = written.length,
            .e = e,
            .ne = eLength,
            .f = parts.F,
            .nf = parts.NF},
           pathname, length);
    // A negative length cast to size_t would become huge and return the whole blank-padded buffer;
    // the floor of 0 gives an empty text.
    return pathname.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

}  // namespace kavri
