// Writing dates as text in numbered styles.
//
// Negative styles are numeric, month day year: -1 "3/5/99", -2 "3-5-99",
// -11 "03/05/99", -12 "03-05-99" (below -10 with leading zeros; "-" for -2
// and -12, "/" otherwise). The year shows as year - 1900 above 1900, and as
// "**" when that does not fit two digits.
//
// Styles 0..9 with a four-digit year, 10..19 with two digits, and 100 more
// for upper case; the last digit selects the layout (5 March 1999):
//   0 "March 5, 1999"  1 "Mar 5, 1999"  2 "5 March 1999"  3 "March 1999"
//   4 "05Mar1999"      5 "5Mar1999"     6 "Mar1999"       7 "05 Mar 1999"
//   8 "5 Mar 1999"     9 "Mar 1999"
#pragma once

#include <cstdint>
#include <string>

#include "dates/date_clock.h"

namespace kavri {

// The date YMDTXT writes and the style it writes it in.
struct YmdtxtRequest {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t style = 0;
};

// What YMDTXT wrote.
struct YmdtxtResult {
    int16_t length = 0;
    int16_t error = -1;
};

// YMDTXT: Year, Month, Day to TeXT.
// The date in the style into text. Error -1 (text untouched, length 0) unless
// month is 1..12, day 1..31 and year 0..9999. Numeric styles overwrite only
// the characters they write; the others blank-pad the whole text. The length
// is that of the date written, at most the text's length.
[[nodiscard]] YmdtxtResult YMDTXT(const YmdtxtRequest& q, std::string& text);

// DAYTXT: DAY number to TeXT.
// YMDTXT of the date of a day number; length 0 when there is no such date.
void DAYTXT(int32_t julian, int16_t style, std::string& text, int16_t& length);

// CURDTX: CURrent Date as TeXt.
// The current date in style 117 (05 MAR 99); all "*" when the text is shorter
// than 9 characters.
void CURDTX(const ClockSource& clock, std::string& text);

}  // namespace kavri
