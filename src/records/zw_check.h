// What the database store would refuse in the parts of a ZW card, found when
// the card is read rather than when the storm is stored: a D part that is
// not a date, and a block pathname longer than a pathname may be.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dates/date_clock.h"
#include "records/database_file.h"
#include "records/zw_parts.h"

namespace kavri {

struct ZwRefusal {
    enum class What { StartDate, PathnameLength } what;
    std::string value;  // the D part as given
    int length = 0;     // the block pathname's length
};

// The longest pathname the store takes.
inline constexpr int kLongestPathname = 80;

// The parts as the next write would use them, with the interval of TINT
// minutes as the E part; nothing when the store would take them. An interval
// without a standard name is left to the ST card's checks.
// The date routines read clock for a D part without a year.
std::optional<ZwRefusal> refusedZwParts(const ClockSource& clock, const ZwParts& parts, float TINT);

// The pathname parts the next write to db would use, from its ZWTEXT and
// NAME, leaving the kept parts as they are.
ZwParts nextZwParts(const DBFILE& db, std::string_view NAME);

}  // namespace kavri
