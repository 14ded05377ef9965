/*
 * Turns a hyetograph into CSV text, one row per depth with a running sum, and packs text into a
 * data URL so that a link can carry it.
 */
#include "figures/hyetograph_csv.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "figures/number_text.h"
#include "figures/safe_text.h"

namespace kavri::figures {

namespace {

// The shortest text that reads back as the same double; empty for a value
// not finite.
std::string exact(double v) {
    if (!std::isfinite(v)) {
        return "";
    }
    char buf[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out. No
    // terminating null is written, hence the end taken from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A field quoted where it holds a comma, a quote or a line end.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

}  // namespace

std::string hyetographCsv(const Hyetograph& h) {
    const bool times = !h.times.empty();
    std::string out = times ? "end of interval," : "";
    out += "minutes from start,depth (in),cumulative (in)\r\n";
    double sum = 0;
    for (std::size_t i = 0; i < h.valuesInches.size(); ++i) {
        sum += h.valuesInches[i];
        if (times && i < h.times.size()) {
            out += field(validUtf8(h.times[i])) + ",";
        }
        // A missing time becomes NAN, which exact writes as an empty field, so the later columns
        // stay in place.
        const double minutes = i < h.minutesFromStart.size() ? h.minutesFromStart[i] : NAN;
        out += exact(minutes) + "," + exact(h.valuesInches[i]) + "," +
               (std::isfinite(sum) ? fixed(sum, 6) : "") + "\r\n";
    }
    return out;
}

std::string dataUrl(const std::string& mediaType, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "data:" + mediaType + ",";
    for (char ch : text) {
        // A signed char could be negative, which isalnum does not accept and the table index could
        // not use. A line feed, byte 0x0A, becomes %0A.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace kavri::figures
