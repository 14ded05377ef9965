/*
 * Parses a date in one of two forms, chosen once by whether the cleaned text holds a separator.
 * TXTYMD blanks control characters and upper-cases a copy, and one reader then fills a Date; the
 * caller's date is written only after that reader succeeds. TXTDAY adds the conversion to a day
 * number. The clock is read only when the text has no year.
 */
#include "dates/date_text_in.h"

#include <string>

#include "common/numeric.h"
#include "common/text.h"
#include "dates/date_clock.h"
#include "dates/day_number.h"
#include "dates/field_integer.h"
#include "dates/month_names.h"

namespace kavri {

namespace {

constexpr int kLongestDateText = 40;

struct Date {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

int32_t currentYear(const ClockSource& clock) {
    int16_t year = 0;
    int16_t dayOfYear = 0;
    CURDAY(clock, year, dayOfYear);
    return year;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Month, day and year separated by "/" or "-"; positions from 1 within the
// first n characters of the text.
bool readSeparated(const ClockSource& clock, std::string_view text, int n, Date& date) {
    const std::string_view w = text.substr(0, static_cast<std::size_t>(n));
    const int p1 = static_cast<int>(w.find_first_of("/-")) + 1;
    if (p1 == 1) return false;
    if (!readFieldInteger(w, 1, p1 - 1, date.month) || date.month < 1 || date.month > 12) {
        return false;
    }
    // p1 counts from 1, so as an index it is already the character after the first separator. In
    // 3/5/99 p1 is 2, p2 is 4 and n is 6; without a second separator p2 is n + 1, so the day runs
    // to the end.
    const std::size_t next = w.find_first_of("/-", static_cast<std::size_t>(p1));
    const int p2 = next == std::string_view::npos ? n + 1 : static_cast<int>(next) + 1;
    if (!readFieldInteger(w, p1 + 1, p2 - 1, date.day) || date.day < 1 || date.day > 31) {
        return false;
    }
    if (p2 >= n) {
        date.year = currentYear(clock);
        return true;
    }
    if (!readFieldInteger(w, p2 + 1, n, date.year)) return false;
    // Characters are counted, not the value: 3/5/99 has 6 - 4 = 2 and gives 1999, while 3/5/9
    // leaves year 9.
    if (n - p2 == 2) date.year += 1900;
    return true;
}

// Day, month name and year: the trailing digits are the year, the first month
// abbreviation found in the rest is the month, and digits in its first two
// characters are the day.
bool readNamed(const ClockSource& clock, std::string_view text, int n, Date& date) {
    std::string rest(text.substr(0, static_cast<std::size_t>(n)));
    int lastNonDigit = n;
    while (lastNonDigit > 0 && isDigit(rest[static_cast<std::size_t>(lastNonDigit - 1)])) {
        --lastNonDigit;
    }
    if (lastNonDigit == 0) return false;
    const int yearDigits = n - lastNonDigit;
    if (yearDigits == 0) {
        date.year = currentYear(clock);
    } else {
        // A single trailing digit is refused, so the 5 of MARCH 5 is not taken as a year.
        if (yearDigits < 2 || yearDigits > 4) return false;
        if (!readFieldInteger(rest, lastNonDigit + 1, n, date.year)) return false;
        if (yearDigits < 4) date.year += 1900;
    }
    rest.resize(static_cast<std::size_t>(lastNonDigit));

    date.month = 0;
    // Calendar order decides, not place in the text, if two abbreviations occur.
    for (int m = 0; m < 12 && date.month == 0; ++m) {
        if (rest.find(kMonthAbbreviations.substr(static_cast<std::size_t>(3 * m), 3)) !=
            std::string::npos) {
            date.month = m + 1;
        }
    }
    if (date.month == 0) return false;

    for (char& c : rest) {
        if (!isDigit(c)) c = ' ';
    }
    const int lastDigit = LASTNB(rest);
    if (lastDigit == 0) {
        date.day = 1;
        return true;
    }
    // Blanking kept the digits in their places, so 05MAR gives 2, but the 5 of MARCH 5, 1999 sits
    // at position 7 and fails.
    if (lastDigit > 2) return false;
    return readFieldInteger(rest, 1, lastDigit, date.day) && date.day >= 1 && date.day <= 31;
}

}  // namespace

void TXTYMD(const ClockSource& clock, std::string_view text, int16_t& year, int16_t& month,
            int16_t& day, int16_t& error) {
    error = -1;
    int n = LASTNB(text);
    if (n < 3 || n > kLongestDateText) return;
    std::string area = fixedText(text.substr(0, static_cast<std::size_t>(n)), kLongestDateText);
    for (char& c : area) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    // Trailing control characters have just become blanks, so the length is taken again; it may
    // now be 0, which readNamed refuses.
    n = LASTNB(area);
    UPPERC(area);

    Date date;
    // There is no second try: 5-MAR-99 goes to readSeparated and fails on MAR as the day.
    const bool separated =
        area.substr(0, static_cast<std::size_t>(n)).find_first_of("/-") != std::string::npos;
    if (!(separated ? readSeparated(clock, area, n, date) : readNamed(clock, area, n, date)))
        return;
    year = clampInt16(date.year);
    month = static_cast<int16_t>(date.month);
    day = static_cast<int16_t>(date.day);
    error = 0;
}

void TXTDAY(const ClockSource& clock, std::string_view text, int32_t& julian, int16_t& error) {
    int16_t y = 0;
    int16_t m = 0;
    int16_t d = 0;
    TXTYMD(clock, text, y, m, d, error);
    julian = error == 0 ? DAYNUM(y, m, d) : kNoDate;
}

}  // namespace kavri
