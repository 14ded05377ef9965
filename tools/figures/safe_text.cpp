/*
 * Cleans text in two stages: bytes that form no usable UTF-8 character are first replaced by
 * U+FFFD, then markup characters become entities. validUtf8 steps through the text with
 * utf8Length, which judges one sequence at a time and so decides how far the step goes. xmlEscape
 * runs validUtf8 itself, so raw text can go straight to it.
 */
#include "figures/safe_text.h"

#include <cstdint>

namespace kavri::figures {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at i, 0 when there is none.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = byte(i);
    std::size_t n = 0;
    uint32_t code = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A sequence longer than its code needs is refused: C0 AF decodes to 0x2F, below the 0x80 that
    // two bytes must reach. kLeast is indexed by n, so its first two places are only filler.
    if (code < kLeast[n] || code > 0x10FFFF || surrogate || code == 0xFFFE || code == 0xFFFF) {
        return 0;
    }
    return n;
}

}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = utf8Length(text, i);
        const auto c = static_cast<uint8_t>(text[i]);
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            out += kReplacement;
            // Skipping a single byte lets a character right after a broken lead byte survive. Tab
            // and newline are replaced here too.
            i += 1;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string xmlEscape(const std::string& raw) {
    const std::string text = validUtf8(raw);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace kavri::figures
