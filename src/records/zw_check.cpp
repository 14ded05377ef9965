/*
 * Works out which pathname parts the next database write would use and tests them ahead of it. The
 * date is tested before the length, so a D part that is refused hides a pathname that is also too
 * long.
 */
#include "records/zw_check.h"

#include <algorithm>
#include <string_view>

#include "common/text.h"
#include "dates/date_text_in.h"
#include "dates/interval_table.h"
#include "records/storm_interval.h"

namespace kavri {

namespace {

constexpr int kSlashes = 7;
constexpr int kBlockDate = 9;  // a block's D part: 01JAN1999

// Trailing blanks do not count; a negative length is taken as 0, and one beyond the text stops at
// its end.
int partLength(const std::string& part, int16_t length) {
    const std::size_t n =
        std::min<std::size_t>(part.size(), static_cast<std::size_t>(std::max<int16_t>(length, 0)));
    return static_cast<int>(trimRight(std::string_view(part).substr(0, n)).size());
}

}  // namespace

ZwParts nextZwParts(const DBFILE& db, std::string_view NAME) {
    // The parts are merged on a copy, and a database that is not open starts from the default
    // parts.
    ZwParts parts = db.DBOPEN ? db.keptParts : ZwParts{};
    takeZwParts(db.ZWTEXT, NAME, parts);
    return parts;
}

std::optional<ZwRefusal> refusedZwParts(const ClockSource& clock, const ZwParts& parts,
                                        float TINT) {
    int32_t day = 0;
    int16_t error = 0;
    TXTDAY(clock, parts.D, day, error);
    if (error != 0) {
        return ZwRefusal{ZwRefusal::What::StartDate, std::string(trimRight(parts.D)), 0};
    }
    int32_t minutes = stormInterval(TINT).wholeMinutes;
    std::string e(10, ' ');
    int16_t perBlock = 0;
    int16_t flag = kMinutesToName;
    INTTAB(minutes, e, perBlock, flag);
    if (flag != kRegularInterval) return std::nullopt;
    // Parts A, B, C and E of 5, 6, 10 and 5 characters without F give 7 + 9 + 26 = 42; exactly 80
    // still passes.
    const int length = kSlashes + kBlockDate + partLength(parts.A, parts.NA) +
                       partLength(parts.B, parts.NB) + partLength(parts.C, parts.NC) +
                       static_cast<int>(trimRight(e).size()) + partLength(parts.F, parts.NF);
    if (length > kLongestPathname) {
        return ZwRefusal{ZwRefusal::What::PathnameLength, {}, length};
    }
    return std::nullopt;
}

}  // namespace kavri
