// The format engine on arbitrary format text, output values and input
// records. The input is lines:
//   1    the format text
//   2    output values separated by ';': i<integer>, f<real>, d<double>,
//        g<8 hex digits> (float bits), e<16 hex digits> (double bits),
//        s<text>, l<T or F>
//   3    input items: an optional Z or N (blank mode), then one letter per
//        item: h (16-bit), i (32-bit), f (REAL), d (double), l (logical),
//        a<n> (text of n characters, default 1)
//   4..  records to read
// The format is parsed, written with the values and read from the records.
// Every integer, REAL and double value is also written with a fixed format
// and read back, which must give the value again.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/format.h"
#include "fuzz/targets.h"

namespace kavri::fuzz {
namespace {

// These cap the values, items and characters per text item that one input can ask for, however
// long its lines are.
constexpr std::size_t kMaxValues = 200;
constexpr std::size_t kMaxItems = 200;
constexpr std::size_t kMaxTextItem = 200;

// The views point into the caller's text, which must outlive them. There is at least one line even
// for empty input, which runFormat relies on when it takes lines[0]; a newline at the very end
// adds an empty last line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// from_chars leaves the value alone when it fails, so text that is no number, or is out of range,
// gives 0. Characters after the number are ignored: "12x" gives 12.
template <class Number>
Number parseNumber(std::string_view text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Digits only, without a 0x prefix: "3f800000" becomes 1.0f once parseValues casts the bits. More
// digits than the type can hold give 0.
template <class Bits>
Bits parseHex(std::string_view text) {
    Bits value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

std::vector<OutValue> parseValues(std::string_view line) {
    std::vector<OutValue> values;
    while (!line.empty() && values.size() < kMaxValues) {
        const std::size_t end = line.find(';');
        const std::string_view token = line.substr(0, end);
        // The last token has no semicolon after it, so the whole rest is dropped and the loop
        // ends.
        line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
        // Skipping empty tokens keeps token[0] and substr(1) valid; they do not count towards
        // kMaxValues.
        if (token.empty()) continue;
        const std::string_view rest = token.substr(1);
        switch (token[0]) {
            case 'i': {
                // Read in 64 bits and then clamped, so that i3000000000 becomes 2147483647; read
                // directly as 32 bits it would fail and give 0.
                const auto wide = parseNumber<int64_t>(rest);
                const int64_t lo = std::numeric_limits<int32_t>::min();
                const int64_t hi = std::numeric_limits<int32_t>::max();
                values.emplace_back(static_cast<int32_t>(wide < lo ? lo : wide > hi ? hi : wide));
                break;
            }
            case 'f':
                values.emplace_back(parseNumber<float>(rest));
                break;
            case 'd':
                values.emplace_back(parseNumber<double>(rest));
                break;
            case 'g':
                // Raw bits reach values that decimal text cannot spell exactly, such as a NaN with
                // a chosen payload.
                values.emplace_back(std::bit_cast<float>(parseHex<uint32_t>(rest)));
                break;
            case 'e':
                values.emplace_back(std::bit_cast<double>(parseHex<uint64_t>(rest)));
                break;
            case 'l':
                values.emplace_back(!rest.empty() && rest[0] == 'T');
                break;
            // Any other first letter, s included, is dropped and the rest taken as text, so no
            // token is refused.
            default:
                values.emplace_back(std::string(rest));
                break;
        }
    }
    return values;
}

// Storage for the input items; deques keep the addresses stable.
struct Items {
    BlankMode blanks = BlankMode::Null;
    std::deque<int16_t> shorts;
    std::deque<int32_t> ints;
    std::deque<float> reals;
    std::deque<double> doubles;
    // Unlike a vector of bool, a deque of bool holds real bool objects whose addresses can be
    // taken.
    std::deque<bool> logicals;
    std::deque<std::string> texts;
    // Points into the deques above, in the order of the letters on the line. A copied Items would
    // still point into the original's storage.
    std::vector<InItem> list;
};

void parseItems(std::string_view line, Items& items) {
    std::size_t i = 0;
    // Only the first character can set the blank mode; a later Z or N is skipped like any unknown
    // letter.
    if (!line.empty() && (line[0] == 'Z' || line[0] == 'N')) {
        items.blanks = line[0] == 'Z' ? BlankMode::Zero : BlankMode::Null;
        ++i;
    }
    while (i < line.size() && items.list.size() < kMaxItems) {
        const char c = line[i++];
        switch (c) {
            case 'h':
                // emplace_back returns a reference to the new element, and its address goes into
                // the list as the place to read into.
                items.list.emplace_back(&items.shorts.emplace_back(int16_t{-7}));
                break;
            case 'i':
                items.list.emplace_back(&items.ints.emplace_back(-7));
                break;
            case 'f':
                items.list.emplace_back(&items.reals.emplace_back(-7.0f));
                break;
            case 'd':
                items.list.emplace_back(&items.doubles.emplace_back(-7.0));
                break;
            case 'l':
                items.list.emplace_back(&items.logicals.emplace_back(true));
                break;
            case 'a': {
                std::size_t n = 0;
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                    // Clamping after each digit keeps a long run of digits from overflowing: a1234
                    // goes 1, 12, 123, 200.
                    n = std::min(n * 10 + static_cast<std::size_t>(line[i] - '0'), kMaxTextItem);
                    ++i;
                }
                // Both a plain "a" and "a0" make a text of one character.
                items.list.emplace_back(&items.texts.emplace_back(n == 0 ? 1 : n, '?'));
                break;
            }
            default:
                break;
        }
    }
}

// Meant for formats composed in this code, so a parse error here is a broken invariant and not a
// bad input.
Format fixedFormat(const std::string& text) {
    auto parsed = Format::parse(text);
    require(std::holds_alternative<Format>(parsed), "fixed format parses: " + text);
    return std::get<Format>(std::move(parsed));
}

bool hasAsterisk(const std::string& record) {
    return record.find('*') != std::string::npos;
}

// Iw and Iw.m print the value in exactly w columns and read it back.
void integerRoundTrip(int32_t value) {
    for (int w = 1; w <= 12; ++w) {
        // -1 stands for plain Iw without a minimum digit count. For w = 5 the formats are I5, I5.2
        // and I5.5.
        for (const int m : {-1, w / 2, w}) {
            const std::string text =
                "(I" + std::to_string(w) + (m < 0 ? "" : "." + std::to_string(m)) + ")";
            const Format format = fixedFormat(text);
            const auto records = format.write({value});
            require(records.size() == 1, text + " writes one record");
            require(records[0].size() == static_cast<std::size_t>(w), text + " fills w columns");
            // Asterisks mean that the value did not fit, as 12345 in I3, so there is nothing to
            // read back. The width check above still applies to such a record.
            if (hasAsterisk(records[0])) continue;
            // Starts out different from the expected value, so a read that stores nothing cannot
            // pass.
            int32_t back = value == 0 ? 1 : 0;
            StringRecords source({records[0]});
            const ReadResult result = format.read(source, {&back}, BlankMode::Null);
            require(result.ok() && back == value, text + " reads back [" + records[0] + "] as " +
                                                      std::to_string(back) + ", written from " +
                                                      std::to_string(value));
        }
    }
}

// Nine significant digits give a float back exactly, seventeen a double;
// the field is wide enough for every finite value.
template <class Real>
void realRoundTrip(Real value, const char* formatText) {
    // NaN and the infinities are left out: they have no digits to compare, and a NaN is not even
    // equal to itself.
    if (!std::isfinite(value)) return;
    const Format format = fixedFormat(formatText);
    const auto records = format.write({value});
    require(records.size() == 1 && !hasAsterisk(records[0]),
            std::string(formatText) + " has room for every finite value: [" +
                (records.empty() ? "" : records[0]) + "]");
    Real back = value == Real(0) ? Real(1) : Real(0);
    StringRecords source({records[0]});
    const ReadResult result = format.read(source, {&back}, BlankMode::Null);
    // Compared by value, so a negative zero that comes back as positive zero passes.
    require(result.ok() && back == value,
            std::string(formatText) + " reads back [" + records[0] + "] as another value");
}

void roundTrips(const std::vector<OutValue>& values) {
    for (const OutValue& value : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) integerRoundTrip(*i);
        if (const auto* f = std::get_if<float>(&value)) {
            // Both formats carry nine significant digits: E17.9 puts them all after the point,
            // 1PE16.8 one before it and eight after.
            realRoundTrip(*f, "(E17.9)");
            realRoundTrip(*f, "(1PE16.8)");
        }
        // Text and logical values match none of the three tests and get no round trip.
        if (const auto* d = std::get_if<double>(&value)) realRoundTrip(*d, "(D26.17)");
    }
}

}  // namespace

int runFormat(const uint8_t* data, std::size_t size) {
    // The lines and the format text are views into this copy, so it has to live until the function
    // returns.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = splitLines(input);
    const std::string_view text = lines[0];
    // A missing second or third line counts as an empty one, giving no values or no items.
    const std::vector<OutValue> values =
        parseValues(lines.size() > 1 ? lines[1] : std::string_view());
    Items items;
    parseItems(lines.size() > 2 ? lines[2] : std::string_view(), items);
    std::vector<std::string> records;
    for (std::size_t i = 3; i < lines.size(); ++i) records.emplace_back(lines[i]);

    auto parsed = Format::parse(text);
    if (const auto* error = std::get_if<FormatError>(&parsed)) {
        // Columns count from 1, and one past the end is allowed for an error found where the text
        // stops: a text of 4 characters may report 1 to 5.
        require(error->column >= 1 && static_cast<std::size_t>(error->column) <= text.size() + 1,
                "the error column lies in the format text");
        require(!error->message.empty(), "a format error explains itself");
    } else {
        const Format& format = std::get<Format>(parsed);
        (void)format.write(values);
        StringRecords source(records);
        const ReadResult result = format.read(source, items.list, items.blanks);
        // Arbitrary records may well fail to read. The item number then counts from 1 and may be
        // one past the list, so 3 items allow 1 to 4.
        require(result.ok() || (result.item >= 1 &&
                                static_cast<std::size_t>(result.item) <= items.list.size() + 1),
                "a failed read names an item of the list");
    }
    // Runs even when the format text was refused, because it depends on the values alone.
    roundTrips(values);
    return 0;
}

}  // namespace kavri::fuzz
