// The text readers of the dates library on arbitrary text: the whole input
// is read as a date (TXTYMD, TXTDAY), as an HHMM time (HHMMIN) and as a
// keyword text of pathname parts (PTHKEY), whose parts then form a pathname
// (PTHFRM) that is split again (PTHSPL). Where a reader accepts the text,
// its answer is checked against the routines that go the other way.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dates/dates.h"
#include "fuzz/targets.h"

namespace kavri::fuzz {
namespace {

// The clock the date readers see when the text gives no year.
const ClockSource kFixedClock = [] { return ClockReading{1991, 3, 5, 9, 7, 3}; };

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

void checkDate(std::string_view text) {
    int16_t y = -1, m = -1, d = -1, error = 1;
    TXTYMD(kFixedClock, text, y, m, d, error);
    int32_t julian = 0;
    int16_t dayError = 1;
    TXTDAY(kFixedClock, text, julian, dayError);
    require(dayError == error, "TXTDAY fails exactly when TXTYMD does");
    if (error != 0) {
        require(error == -1 && julian == kNoDate, "a failed date is -1 and kNoDate");
        return;
    }
    require(m >= 1 && m <= 12 && d >= 1 && d <= 31, "an accepted date has month and day in range");
    require(julian == DAYNUM(y, m, d), "TXTDAY is DAYNUM of TXTYMD");

    // A real calendar date comes back from its day number and its text.
    const int year = y < 100 ? y + 1900 : y;
    if (year < 100 || year > 9999 || d > monthLength(year, m)) return;
    int16_t y2 = 0, m2 = 0, d2 = 0;
    require(DAYYMD(julian, y2, m2, d2) == 0 && y2 == year && m2 == m && d2 == d,
            "DAYYMD inverts DAYNUM for " + std::to_string(year) + "-" + std::to_string(m) + "-" +
                std::to_string(d));
    std::string written(20, ' ');
    const YmdtxtResult out =
        YMDTXT({.year = static_cast<int16_t>(year), .month = m, .day = d, .style = 104}, written);
    require(out.error == 0, "YMDTXT writes an accepted date");
    int16_t y3 = 0, m3 = 0, d3 = 0, readError = 1;
    TXTYMD(kFixedClock, written.substr(0, static_cast<std::size_t>(out.length)), y3, m3, d3,
           readError);
    require(readError == 0 && y3 == year && m3 == m && d3 == d,
            "TXTYMD reads back what YMDTXT wrote: " + written);
}

void checkTime(std::string_view text) {
    const int16_t minutes = HHMMIN(text);
    if (minutes < 0 || minutes > 1440) return;
    std::string hhmm(4, ' ');
    require(MINHHM(minutes, hhmm) >= 0, "MINHHM writes 0..1440");
    require(HHMMIN(hhmm) == minutes, "HHMMIN reads back what MINHHM wrote: " + hhmm);
}

// Part sizes and protection come from the first byte, so that short and
// protected parts are tried too.
void checkPathname(std::string_view text) {
    const auto selector = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
    const std::size_t partSize = selector % 3 == 0 ? 8 : 32;
    std::array<std::string, 6> parts;
    std::array<int16_t, 6> lengths{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = std::string(partSize, static_cast<char>('a' + i));
        lengths[i] = (selector >> i) & 1 ? kPartProtected : 0;
    }
    const std::array<int16_t, 6> entry = lengths;
    const std::array<std::string, 6> before = parts;
    PTHKEY(
        text,
        {.a = parts[0], .b = parts[1], .c = parts[2], .d = parts[3], .e = parts[4], .f = parts[5]},
        lengths);

    bool taken = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        require(parts[i].size() == partSize, "PTHKEY keeps the parts' lengths");
        if (entry[i] == kPartProtected) {
            require(parts[i] == before[i], "PTHKEY leaves a protected part alone");
        }
        const bool marker = lengths[i] == kPartNotGiven || (i == 0 && lengths[i] == kNoPartGiven);
        require(marker || (lengths[i] >= 0 && lengths[i] <= kMaxPart),
                "a part length is a marker or 0..32");
        taken = taken || lengths[i] >= 0;
    }
    require(taken == (lengths[0] != kNoPartGiven), "-10 exactly when no part was taken");

    // The parts form a pathname that splits into the same parts when it
    // fits and no part holds a slash.
    std::string pathname(kMaxPathname, ' ');
    int16_t length = 0;
    PTHFRM(
        {.a = parts[0], .b = parts[1], .c = parts[2], .d = parts[3], .e = parts[4], .f = parts[5]},
        pathname, length);
    require(length >= 7 && length <= kMaxPathname, "a pathname has 7..80 characters");
    require(std::count(pathname.begin(), pathname.begin() + length, '/') >= 7,
            "a pathname keeps its seven slashes");
    std::size_t needed = 7;
    bool slash = false;
    for (const std::string& p : parts) {
        needed += trimmed(std::string_view(p).substr(0, kMaxPart)).size();
        slash = slash || p.find('/') != std::string::npos;
    }
    if (slash || needed > kMaxPathname) return;
    const PathnameParts split = PTHSPL(pathname, length, kMaxPart);
    const auto& splitLengths = split.lengths;
    require(split.status == 0, "PTHSPL splits what PTHFRM formed: " + pathname);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string original = trimmed(std::string_view(parts[i]).substr(0, kMaxPart));
        require(trimmed(split.parts[i]) == original &&
                    splitLengths[i] == static_cast<int16_t>(original.size()),
                "PTHSPL gives back the part PTHFRM placed: " + pathname);
    }
}

}  // namespace

int runDates(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkDate(input);
    checkTime(input);
    checkPathname(input);
    return 0;
}

}  // namespace kavri::fuzz
