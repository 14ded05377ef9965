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
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t kind = 0;
    int16_t status = 0;
    BLKBEG(startDay, interval, year, month, day, kind, status);
    if (status != 0) return {};
    std::string date(9, ' ');
    int16_t dateLength = 0;
    int16_t error = 0;
    YMDTXT(year, month, day, kUpperDayMonthYear, date, dateLength, error);
    std::string e(10, ' ');
    int16_t perBlock = 0;
    int16_t flag = kMinutesToName;
    int32_t minutes = interval;
    INTTAB(minutes, e, perBlock, flag);
    if (error != 0 || flag != kRegularInterval) return {};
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
            .nd = dateLength,
            .e = e,
            .ne = eLength,
            .f = parts.F,
            .nf = parts.NF},
           pathname, length);
    return pathname.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

}  // namespace kavri
