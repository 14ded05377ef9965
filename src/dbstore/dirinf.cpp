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

void DIRINF(LibraryState& lib, std::string_view CNAME, int32_t IATTR, std::string_view CNEXT,
            std::string& CFOUND, int32_t& ISIZE, std::string& CDATE, std::string& CTIME,
            int32_t& IATTRO, int32_t& ISTAT) {
    CFOUND.assign(kFoundNameChars, ' ');
    CDATE.assign(kDateTextChars, ' ');
    CTIME.assign(kTimeTextChars, ' ');
    ISIZE = 0;
    IATTRO = 0;

    DirSearch& search = lib.dirSearch;
    const bool next = !CNEXT.empty() && (CNEXT.front() == 'N' || CNEXT.front() == 'n');
    ISTAT = next ? DOSFN(search) : DOSFF(CNAME, IATTR, search);
    if (ISTAT == dos::kNoMoreFiles) {
        ISTAT = kNoMoreEntries;
    }
    if (ISTAT != 0) {
        return;
    }

    const DirEntry& entry = search.entry;
    IATTRO = entry.attribute;
    const unsigned time = entry.time;
    const unsigned date = entry.date;
    CTIME = twoDigits(time >> 11) + ":" + twoDigits((time >> 5) & 0x3Fu) + ":" +
            twoDigits((time & 0x1Fu) * 2);
    // The year as two digits: bits 9..15 count years from 1980, so from 2000
    // on year + 80 has three digits; the date keeps the last two.
    CDATE = twoDigits((date >> 9) + kYearBase) + twoDigits((date >> 5) & 0xFu) +
            twoDigits(date & 0x1Fu);
    ISIZE = static_cast<int32_t>(
        std::min<uint32_t>(entry.size, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
    CFOUND = entry.name;
    if (CFOUND.size() < kFoundNameChars) {
        CFOUND.resize(kFoundNameChars, ' ');
    }
}

}  // namespace kavri
