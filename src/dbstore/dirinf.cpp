// Directory lookup: name, size, date, time and attribute of the entries that
// match a name, first and then one by one.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "platform/dir_search.h"
#include "platform/dos_error.h"

namespace kavri {

namespace {

constexpr int kFoundNameChars = 12;
constexpr int kDateTextChars = 6;
constexpr int kTimeTextChars = 8;
constexpr int kYearBase = 80;  // the year field counts from 1980
constexpr int kCentury = 100;

std::string twoDigits(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02u", value % kCentury);
    return text;
}

}  // namespace

DirinfResult DIRINF(LibraryState& lib, std::string_view CNAME, int32_t IATTR,
                    std::string_view CNEXT) {
    DirinfResult r;
    r.CFOUND.assign(kFoundNameChars, ' ');
    r.CDATE.assign(kDateTextChars, ' ');
    r.CTIME.assign(kTimeTextChars, ' ');

    DirSearch& search = lib.dirSearch;
    const bool next = !CNEXT.empty() && (CNEXT.front() == 'N' || CNEXT.front() == 'n');
    r.ISTAT = next ? DOSFN(search) : DOSFF(CNAME, IATTR, search);
    if (r.ISTAT == dos::kNoMoreFiles) {
        r.ISTAT = kNoMoreEntries;
    }
    if (r.ISTAT != 0) {
        return r;
    }

    const DirEntry& entry = search.entry;
    r.IATTRO = entry.attribute;
    const unsigned time = entry.time;
    const unsigned date = entry.date;
    r.CTIME = twoDigits(time >> 11) + ":" + twoDigits((time >> 5) & 0x3Fu) + ":" +
              twoDigits((time & 0x1Fu) * 2);
    // The year as two digits: bits 9..15 count years from 1980, so from 2000
    // on year + 80 has three digits; the date keeps the last two.
    r.CDATE = twoDigits((date >> 9) + kYearBase) + twoDigits((date >> 5) & 0xFu) +
              twoDigits(date & 0x1Fu);
    r.ISIZE = static_cast<int32_t>(
        std::min<uint32_t>(entry.size, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
    r.CFOUND = entry.name;
    if (r.CFOUND.size() < kFoundNameChars) {
        r.CFOUND.resize(kFoundNameChars, ' ');
    }
    return r;
}

}  // namespace kavri
