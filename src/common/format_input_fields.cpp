#include "common/format_input_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace kavri::format_detail {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Room for the characters of a field, on the stack for the usual widths.
class FieldBuffer {
  public:
    explicit FieldBuffer(std::size_t size) {
        if (size > inline_.size()) heap_.resize(size);
    }
    char* data() { return heap_.empty() ? inline_.data() : heap_.data(); }

  private:
    std::array<char, 64> inline_;
    std::string heap_;
};

// BN drops every blank; BZ drops the leading ones and reads the others as 0.
// The result is written to `out`, which has room for the whole field.
std::string_view applyBlankRule(std::string_view field, BlankMode blanks, char* out) {
    std::size_t n = 0;
    bool started = false;
    for (char c : field) {
        if (c != ' ') {
            started = true;
            out[n++] = c;
        } else if (started && blanks == BlankMode::Zero) {
            out[n++] = '0';
        }
    }
    return {out, n};
}

// Appends a run of digits to `digits` at `count` (when given); returns how
// many.
long takeDigits(std::string_view text, std::size_t& i, char* digits, std::size_t* count) {
    long taken = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (digits) digits[(*count)++] = text[i];
        ++i;
        ++taken;
    }
    return taken;
}

// A decimal integer with saturation far beyond any exponent that matters.
long digitsValue(std::string_view digits) {
    long value = 0;
    // Capping at each step keeps the next product far inside a long, however many digits the field
    // has.
    for (char c : digits) value = std::min(value * 10 + (c - '0'), 100000000L);
    return value;
}

// The field as a decimal: mantissa digits and a power of ten.
struct DecimalField {
    bool negative = false;
    std::string_view mantissa;  // without leading zeros; empty for zero
    long exponent = 0;
};

// `text` is the field after the blank rule; `digits` has room for all of
// it and holds the mantissa afterwards.
FieldStatus parseReal(std::string_view text, int decimals, int scale, char* digits,
                      DecimalField& out) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    std::size_t count = 0;
    long mantissaDigits = takeDigits(text, i, digits, &count);
    bool point = false;
    long fraction = 0;
    if (i < text.size() && text[i] == '.') {
        point = true;
        ++i;
        fraction = takeDigits(text, i, digits, &count);
        mantissaDigits += fraction;
    }
    bool hasExponent = false;
    long exponent = 0;
    if (i < text.size()) {
        const char c = text[i];
        const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
        if (!letter && c != '+' && c != '-') return FieldStatus::NotNumber;
        if (letter) ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i++] == '-';
        }
        const std::size_t from = i;
        if (takeDigits(text, i, nullptr, nullptr) == 0) return FieldStatus::NotNumber;
        exponent = digitsValue(text.substr(from, i - from));
        if (negativeExponent) exponent = -exponent;
        hasExponent = true;
    }
    if (i != text.size()) return FieldStatus::NotNumber;
    if (mantissaDigits == 0 && hasExponent) return FieldStatus::NotNumber;
    const std::string_view all(digits, count);
    const auto first = all.find_first_not_of('0');
    if (first == std::string_view::npos) return FieldStatus::Ok;  // zero, however written
    out.mantissa = all.substr(first);
    out.exponent = (point ? -fraction : -static_cast<long>(decimals)) +
                   (hasExponent ? exponent : -static_cast<long>(scale));
    return FieldStatus::Ok;
}

// m x 10^e correctly rounded by one multiplication or division, where m
// and 10^|e| are exact in Real (at most 7 or 15 digits, |e| at most 10 or
// 22): a single rounding of the exact value, as from_chars gives it.
template <class Real>
bool exactlyScaled(const DecimalField& decimal, Real& result) {
    constexpr bool single = sizeof(Real) == sizeof(float);
    constexpr std::size_t maxDigits = single ? 7 : 15;
    constexpr long maxPower = single ? 10 : 22;
    // Seven digits stay below 2^24 and fifteen below 2^53, so the mantissa loop makes no rounding
    // error. The powers stay exact because 5^10 and 5^22 fit the same significands.
    if (decimal.mantissa.size() > maxDigits || decimal.exponent > maxPower ||
        decimal.exponent < -maxPower) {
        return false;
    }
    Real m = 0;
    for (char c : decimal.mantissa) m = m * 10 + static_cast<Real>(c - '0');
    Real power = 1;
    for (long k = decimal.exponent < 0 ? -decimal.exponent : decimal.exponent; k > 0; --k) {
        power *= 10;
    }
    // A negative power divides because 10^-2 itself has no exact binary form: 125 with exponent -2
    // is 125 / 100, rounded once.
    result = decimal.exponent < 0 ? m / power : m * power;
    return true;
}

// Powers of ten exact in a double (and, up to 10^10, in a float).
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual field read at once: leading blanks, an optional sign, digits
// with an optional point and nothing after them (no blank, so the blank rule
// does not matter, and no exponent), with few enough digits and a small
// enough power of ten to be scaled exactly as exactlyScaled does. False,
// with value unchanged, for any other field.
template <class Real>
bool readPlainReal(std::string_view field, int decimals, int scale, Real& value) {
    constexpr bool single = sizeof(Real) == sizeof(float);
    constexpr uint64_t tooManyDigits = single ? 10'000'000 : 1'000'000'000'000'000;
    constexpr long maxPower = single ? 10 : 22;
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* const from = p;
    const char* point = nullptr;
    uint64_t m = 0;  // the digits without the point, exact while below tooManyDigits
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit <= 9) {
            m = m * 10 + digit;
            if (m >= tooManyDigits) return false;
        } else if (*p == '.' && point == nullptr) {
            point = p;
        } else {
            return false;
        }
    }
    if (end - from == (point != nullptr ? 1 : 0)) return false;  // no digit
    if (m == 0) {
        value = Real(0);
        return true;
    }
    const long exponent =
        (point != nullptr ? -(end - point - 1) : -static_cast<long>(decimals)) - scale;
    if (exponent > maxPower || exponent < -maxPower) return false;
    const auto power = static_cast<Real>(
        kExactPowers[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)]);
    const Real scaled = exponent < 0 ? static_cast<Real>(m) / power : static_cast<Real>(m) * power;
    value = negative ? -scaled : scaled;
    return true;
}

template <class Real>
FieldStatus readReal(std::string_view field, BlankMode blanks, int decimals, int scale,
                     Real& value) {
    if (readPlainReal(field, decimals, scale, value)) return FieldStatus::Ok;
    FieldBuffer ruled(field.size());
    FieldBuffer digits(field.size());
    DecimalField decimal;
    const FieldStatus status = parseReal(applyBlankRule(field, blanks, ruled.data()), decimals,
                                         scale, digits.data(), decimal);
    if (status != FieldStatus::Ok) return status;
    if (decimal.mantissa.empty()) {
        value = Real(0);
        return FieldStatus::Ok;
    }
    if (Real scaled = 0; exactlyScaled(decimal, scaled)) {
        value = decimal.negative ? -scaled : scaled;
        return FieldStatus::Ok;
    }
    const std::string text = std::string(decimal.mantissa) + 'e' + std::to_string(decimal.exponent);
    Real result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error == std::errc::result_out_of_range) {
        // The magnitude is about 10^(digits + exponent): above 1 it overflowed.
        const long magnitude = static_cast<long>(decimal.mantissa.size()) + decimal.exponent;
        if (magnitude > 0) return FieldStatus::OutOfRange;
        result = Real(0);
    } else if (error != std::errc{} || end != text.data() + text.size()) {
        return FieldStatus::NotNumber;
    }
    value = decimal.negative ? -result : result;
    return FieldStatus::Ok;
}

}  // namespace

FieldStatus readIntegerField(std::string_view field, BlankMode blanks, int64_t& value) {
    FieldBuffer buffer(field.size());
    const std::string_view text = applyBlankRule(field, blanks, buffer.data());
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate the magnitude up to 2^63, the largest any int64_t needs.
    constexpr uint64_t limit = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return FieldStatus::NotNumber;
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (negative) {
        value = magnitude >= limit ? std::numeric_limits<int64_t>::min()
                                   : -static_cast<int64_t>(magnitude);
    } else {
        value = magnitude >= limit ? std::numeric_limits<int64_t>::max()
                                   : static_cast<int64_t>(magnitude);
    }
    return FieldStatus::Ok;
}

FieldStatus readRealField(std::string_view field, BlankMode blanks, int decimals, int scale,
                          float& value) {
    return readReal(field, blanks, decimals, scale, value);
}

FieldStatus readRealField(std::string_view field, BlankMode blanks, int decimals, int scale,
                          double& value) {
    return readReal(field, blanks, decimals, scale, value);
}

FieldStatus readLogicalField(std::string_view field, bool& value) {
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        value = false;
        return FieldStatus::Ok;
    }
    // One point is skipped, and the letter must follow at once: ".TRUE." is true, ". T" is an
    // error.
    if (field[i] == '.') ++i;
    if (i >= field.size()) return FieldStatus::NotLogical;
    const char c = field[i];
    if (c != 'T' && c != 't' && c != 'F' && c != 'f') return FieldStatus::NotLogical;
    value = c == 'T' || c == 't';
    return FieldStatus::Ok;
}

void readTextField(std::string_view field, std::string& item) {
    // The item's length is an input here and is kept. With length 3, "ABCDE" leaves "CDE"; with
    // length 4, "AB" gets two blanks.
    const std::size_t n = item.size();
    if (field.size() >= n) {
        item.assign(field.substr(field.size() - n));
    } else {
        item.assign(field);
        item.append(n - field.size(), ' ');
    }
}

}  // namespace kavri::format_detail

namespace kavri {

bool readPlainRealItem(std::string_view text, int decimals, float& value) {
    return format_detail::readPlainReal(text, decimals, 0, value);
}

}  // namespace kavri
