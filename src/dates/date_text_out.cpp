#include "dates/date_text_out.h"

#include <algorithm>
#include <string_view>

#include "common/numeric.h"
#include "common/text.h"
#include "dates/date_clock.h"
#include "dates/day_number.h"
#include "dates/month_names.h"

namespace kavri {

namespace {

// Two characters, with a leading zero or blank; "**" outside 0..99.
std::string twoDigits(int value, bool leadingZero) {
    if (value < 0 || value > 99) return "**";
    std::string s(2, leadingZero ? '0' : ' ');
    if (value >= 10) s[0] = static_cast<char>('0' + value / 10);
    s[1] = static_cast<char>('0' + value % 10);
    return s;
}

std::string withoutLeadingZero(int value) {
    return value < 10 ? std::string(1, static_cast<char>('0' + value)) : twoDigits(value, true);
}

void writeNumeric(int year, int month, int day, int style, std::string& text, int16_t& length) {
    const char separator = (style == -2 || style == -12) ? '-' : '/';
    const bool leadingZero = style < -10;
    // Without leading zeros a one-digit number starts with a blank, giving " 3/ 5/99", and SQZBLK
    // closes the gaps to "3/5/99". The year 2005 becomes 105 and shows as "**".
    const std::string eight = twoDigits(month, leadingZero) + separator +
                              twoDigits(day, leadingZero) + separator +
                              twoDigits(year > 1900 ? year - 1900 : year, leadingZero);
    int count = 0;
    SQZBLK(eight, text, count);
    length = static_cast<int16_t>(count);
}

std::string layout(int year, int month, int day, int k, bool fourDigitYear) {
    const std::string_view name = kMonthNames[static_cast<std::size_t>(month - 1)];
    const std::string full(name);
    const std::string abbr(name.substr(0, 3));
    if (year < 100) year += 1900;
    std::string y = twoDigits(year / 100, true) + twoDigits(year % 100, true);
    if (!fourDigitYear) y = y.substr(2);
    const std::string d = withoutLeadingZero(day);
    const std::string dd = twoDigits(day, true);
    switch (k) {
        case 0:
            return full + " " + d + ", " + y;
        case 1:
            return abbr + " " + d + ", " + y;
        case 2:
            return d + " " + full + " " + y;
        case 3:
            return full + " " + y;
        case 4:
            return dd + abbr + y;
        case 5:
            return d + abbr + y;
        case 6:
            return abbr + y;
        case 7:
            return dd + " " + abbr + " " + y;
        case 8:
            return d + " " + abbr + " " + y;
        default:
            return abbr + " " + y;
    }
}

void writeNamed(int year, int month, int day, int style, std::string& text, int16_t& length) {
    const bool upper = style >= 100;
    if (upper) style -= 100;
    // Style 117 arrives here as 17: layout 7 with a two-digit year. The 20 characters hold even
    // "September 30, 1999", which needs 18.
    std::string area = fixedText(layout(year, month, day, style % 10, style < 10), 20);
    if (upper) UPPERC(area);
    // A text shorter than the date receives its first characters, and the length is capped to
    // match.
    length = static_cast<int16_t>(std::min<std::size_t>(LASTNB(area), text.size()));
    text = fixedText(area, text.size());
}

}  // namespace

YmdtxtResult YMDTXT(const YmdtxtRequest& q, std::string& text) {
    YmdtxtResult r;
    if (q.month < 1 || q.month > 12 || q.day < 1 || q.day > 31 || q.year < 0 || q.year > 9999) {
        return r;
    }
    r.error = 0;
    if (q.style < 0) {
        writeNumeric(q.year, q.month, q.day, q.style, text, r.length);
    } else {
        writeNamed(q.year, q.month, q.day, q.style, text, r.length);
    }
    return r;
}

void DAYTXT(int32_t julian, int16_t style, std::string& text, int16_t& length) {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    if (DAYYMD(julian, year, month, day) != 0) {
        length = 0;
        return;
    }
    length = YMDTXT({.year = year, .month = month, .day = day, .style = style}, text).length;
}

void CURDTX(const ClockSource& clock, std::string& text) {
    if (text.size() < 9) {
        FILLCH(text, "*");
        return;
    }
    const ClockReading now = readClock(clock);
    const YmdtxtResult written =
        YMDTXT({.year = now.year, .month = now.month, .day = now.day, .style = 117}, text);
    if (written.error != 0) FILLCH(text, "*");
}

}  // namespace kavri
