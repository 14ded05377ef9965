/*
 * Builds JSON text by appending to a caller's string. Each value, key and opening bracket first
 * passes through separate(), which decides from the nesting state whether a comma is due. Strings
 * go through appendJsonString, which copies plain runs whole and breaks them only at a byte to
 * escape or replace. Floats take their text from the RealTexts cache that the writer was given,
 * which can outlive the writer. The caller must pair the brackets and follow each key with one
 * value, as neither is checked.
 */
#include "export/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace kavri {

namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// The length of the valid UTF-8 sequence at text[i] (a byte of 0x80 or
// more), 0 when it is not one.
std::size_t validSequence(std::string_view text, std::size_t i) {
    // Past the end this gives 0, which fails every trail test, so a sequence cut off by the end of
    // the text counts as invalid.
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    const auto trail = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return trail(1) ? 2 : 0;
    // A second byte below A0 would encode a character that fits in two bytes; such overlong forms
    // are not valid UTF-8. F0 below has the same rule from 90, and the leads C0 and C1 fall
    // through to 0.
    if (lead == 0xE0) return trail(1, 0xA0) && trail(2) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return trail(1) && trail(2) ? 3 : 0;
    // A second byte above 9F would encode a surrogate, U+D800 to U+DFFF.
    if (lead == 0xED) return trail(1, 0x80, 0x9F) && trail(2) ? 3 : 0;
    if (lead == 0xF0) return trail(1, 0x90) && trail(2) && trail(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return trail(1) && trail(2) && trail(3) ? 4 : 0;
    // A second byte above 8F would pass U+10FFFF, the last code point.
    if (lead == 0xF4) return trail(1, 0x80, 0x8F) && trail(2) && trail(3) ? 4 : 0;
    return 0;
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet appended
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t n = validSequence(text, i);
            if (n > 0) {
                i += n;
                continue;
            }
        }
        // The run before this byte goes out first, to keep the order of the text.
        out.append(text.substr(plain, i - plain));
        if (c >= 0x80) {
            out += kReplacement;
        } else {
            appendEscaped(out, c);
        }
        // Only one byte is skipped, so a broken sequence can give several replacements: E2 82
        // followed by "A" becomes two U+FFFD and then "A".
        plain = ++i;
    }
    out.append(text.substr(plain));
    out += '"';
}

std::string_view RealTexts::of(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr uint32_t kGolden = 2654435761u;  // Fibonacci hashing of the bits
    // The top ten bits of the product give a slot from 0 to 1023. Each value has just one slot,
    // and a newcomer with other bits overwrites it.
    Slot& slot = slots_[((bits * kGolden) >> 22) % kSlots];
    // An untouched slot holds bits 0, which are also those of 0.0f, so used must be tested as
    // well. Comparing bits keeps 0.0 and -0.0 apart.
    if (!slot.used || slot.bits != bits) {
        // The digits of the JSON library's own writing of a float (its
        // grisu2: the text reads back as the float, though not always in the
        // fewest digits), so that a results file reads as the library's did.
        std::array<char, 64> text{};
        char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
        // At most 15 characters ("-1.17549435e-38").
        const std::size_t length =
            std::min(static_cast<std::size_t>(end - text.data()), slot.text.size());
        std::copy_n(text.data(), length, slot.text.data());
        slot.length = static_cast<uint8_t>(length);
        slot.bits = bits;
        slot.used = true;
    }
    // The view points into the slot and holds until another value takes that slot, so the caller
    // must copy it before then.
    return std::string_view(slot.text.data(), slot.length);
}

void JsonWriter::separate() {
    // The comma, if due, was written before the key, so the value that follows it takes none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ > 0) {
        // In [1,2] the flag is false at 1, which sets it, and true at 2, which then gets the
        // comma.
        bool& has = hasItem_[static_cast<std::size_t>(depth_ - 1)];
        if (has) out_ += ',';
        has = true;
    }
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendJsonString(out_, name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    // The level may have been used by an earlier container, whose flag would put a comma before
    // the first item.
    if (depth_ < kMostDepth) hasItem_[static_cast<std::size_t>(depth_)] = false;
    ++depth_;
}

void JsonWriter::close(char bracket) {
    out_ += bracket;
    if (depth_ > 0) --depth_;
}

void JsonWriter::value(float number) {
    separate();
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    out_ += texts_.of(number);
}

void JsonWriter::value(double number) {
    separate();
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    // The shortest text that reads back as the same double; unlike the float overload, a whole
    // number has no ".0" (3.0 gives 3).
    std::array<char, 64> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
    out_.append(text.data(), end);
}

void JsonWriter::value(int64_t number) {
    separate();
    std::array<char, 24> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
    out_.append(text.data(), end);
}

void JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
}

void JsonWriter::value(std::string_view text) {
    separate();
    appendJsonString(out_, text);
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

}  // namespace kavri
