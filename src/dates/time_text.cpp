/*
 * Converts between minutes and HHMM digits and writes the clock's time, with asterisks in place of
 * output that does not fit.
 */
#include "dates/time_text.h"

#include <algorithm>

#include "common/text.h"
#include "dates/date_clock.h"
#include "dates/field_integer.h"

namespace kavri {

namespace {

// Two digits with a leading zero; "**" outside 0..99.
std::string twoDigits(int value) {
    if (value < 0 || value > 99) return "**";
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

int16_t HHMMIN(std::string_view text) {
    // Characters after the fourth are ignored: "0730" and "0730:15" both give 450.
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), 4));
    int32_t hours = 0;
    int32_t minutes = 0;
    if (!readFieldInteger(text, 1, std::min(n, 2), hours) ||
        !readFieldInteger(text, 3, n, minutes)) {
        return -1;
    }
    return static_cast<int16_t>(hours * 60 + minutes);
}

int16_t MINHHM(int16_t minutes, std::string& text) {
    if (minutes < 0 || minutes > 1440) {
        text.replace(0, std::min<std::size_t>(text.size(), 4),
                     std::min<std::size_t>(text.size(), 4), '*');
        return -1;
    }
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    // Too short a text affects only the text; the number is still returned.
    if (text.size() < 4) {
        FILLCH(text, "*");
    } else {
        text.replace(0, 4, twoDigits(hours) + twoDigits(rest));
    }
    // 450 minutes are 7 hours and 30 minutes, returned as 730.
    return static_cast<int16_t>(hours * 100 + rest);
}

void CURTTX(const ClockSource& clock, std::string& text) {
    if (text.size() < 8) {
        FILLCH(text, "*");
        return;
    }
    // The clock is read once so that hour, minute and second come from a single reading.
    const ClockReading now = readClock(clock);
    text =
        fixedText(twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second),
                  text.size());
}

}  // namespace kavri
