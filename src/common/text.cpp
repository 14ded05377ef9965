#include "common/text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

namespace {

constexpr char kBlank = ' ';

int length(std::string_view s) {
    return static_cast<int>(s.size());
}

// Position of c within set(setFirst .. setFirst + setLength - 1), counted from
// setFirst (1 = set(setFirst)); 0 when c is not there. The range is clipped to
// the characters the set really has.
int positionInSet(std::string_view set, int setFirst, int setLength, char c) {
    const int64_t first = std::max<int64_t>(setFirst, 1);
    // The sum is made in 64 bits so that it cannot overflow. With the set "ABCDE", setFirst 2 and
    // setLength 3, positions 2 to 4 are searched and 'C' gives 2. A length of zero or less leaves
    // nothing to search.
    const int64_t last = std::min<int64_t>(int64_t{setFirst} + setLength - 1, length(set));
    for (int64_t p = first; p <= last; ++p) {
        if (set[static_cast<std::size_t>(p - 1)] == c) return static_cast<int>(p - setFirst + 1);
    }
    return 0;
}

// Visits the positions start, start + 1, ... (count > 0) or start, start - 1,
// ... (count < 0), |count| of them, skipping those outside the text; returns
// the first position for which found(position) holds, else 0.
template <typename Found>
int scanPositions(std::string_view text, int start, int count, Found found) {
    const int64_t n = length(text);
    if (count > 0) {
        // Clipping drops positions but does not shift the range: start -2 with count 5 ends at 2,
        // so only positions 1 and 2 are visited. A count of 0 visits none.
        const int64_t end = int64_t{start} + count - 1;
        for (int64_t i = std::max<int64_t>(start, 1); i <= std::min(end, n); ++i) {
            if (found(static_cast<int>(i))) return static_cast<int>(i);
        }
    } else if (count < 0) {
        const int64_t end = int64_t{start} + count + 1;
        for (int64_t i = std::min<int64_t>(start, n); i >= std::max<int64_t>(end, 1); --i) {
            if (found(static_cast<int>(i))) return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

// Gives the position of the last nonblank character both as the result and in n; 0 for empty or
// all-blank text.
int LASTNB(std::string_view text, int& n) {
    const std::size_t last = text.find_last_not_of(kBlank);
    n = last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
    return n;
}

int LASTNB(std::string_view text) {
    int n = 0;
    return LASTNB(text, n);
}

// For two blanks, "AB" and a blank, the limits are 3 and 4. Text without a nonblank character
// gives 0 for both.
void NBLIMS(std::string_view text, int& first, int& last) {
    const std::size_t f = text.find_first_not_of(kBlank);
    if (f == std::string_view::npos) {
        first = 0;
        last = 0;
        return;
    }
    first = static_cast<int>(f + 1);
    last = static_cast<int>(text.find_last_not_of(kBlank) + 1);
}

// Changes only the letters a to z, whatever the locale; other bytes stay as they are.
void UPPERC(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// The present size of output is its capacity. Characters after the first count are left as they
// were, so the caller must use count or blank the output first.
void SQZBLK(std::string_view input, std::string& output, int& count) {
    std::size_t out = 0;
    for (const char c : input) {
        // Once output is full the rest of the input is dropped: "A B C" into two characters gives
        // "AB" and count 2.
        if (out >= output.size()) break;
        if (c != kBlank) output[out++] = c;
    }
    count = static_cast<int>(out);
}

void FILLCH(std::string& text, std::string_view c) {
    // A text of no characters fills with blanks, as it compares equal to them.
    std::fill(text.begin(), text.end(), c.empty() ? kBlank : c.front());
}

// The window moves one character at a time, not by the pattern's length: "ABAB" with "AB" gives 2,
// because "BA" stands there. The result is 0 when every window matches, or when the pattern is
// empty or longer than the text.
int FSTDIF(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        if (text.substr(i, pattern.size()) != pattern) return static_cast<int>(i + 1);
    }
    return 0;
}

int LSTDIF(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    // i is a position counted from 1, so the unsigned counter can end the loop at 0 without
    // wrapping.
    for (std::size_t i = text.size() - pattern.size() + 1; i >= 1; --i) {
        if (text.substr(i - 1, pattern.size()) != pattern) return static_cast<int>(i);
    }
    return 0;
}

int LSTOCC(std::string_view text, std::string_view pattern) {
    // Needed because rfind finds an empty pattern at the end of the text.
    if (pattern.empty()) return 0;
    const std::size_t at = text.rfind(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

int FNDSET(const SetSearch& search, int& which) {
    const std::string_view text = search.text;
    const std::string_view set = search.set;
    const int setFirst = search.setFirst;
    const int setLength = search.setLength;
    which = 0;
    const int at = scanPositions(text, search.start, search.count, [&](int i) {
        return positionInSet(set, setFirst, setLength, text[static_cast<std::size_t>(i - 1)]) != 0;
    });
    if (at != 0) {
        which = positionInSet(set, setFirst, setLength, text[static_cast<std::size_t>(at - 1)]);
    }
    return at;
}

// If the chosen part of the set is empty, no character belongs to it, and the first visited
// position inside the text is returned.
int FNDNOT(std::string_view text, int start, int count, std::string_view set, int setFirst,
           int setLength) {
    return scanPositions(text, start, count, [&](int i) {
        return positionInSet(set, setFirst, setLength, text[static_cast<std::size_t>(i - 1)]) == 0;
    });
}

// A failure returns -1, which is also a valid value, so only error tells the two apart: it is 0 on
// success and -1 otherwise.
int32_t TXTINT(std::string_view text, int start, int length, int& error) {
    constexpr int kMaxLength = 50;
    error = -1;
    if (start < 1 || length < 1 || length > kMaxLength) return -1;
    if (int64_t{start} + length - 1 > static_cast<int64_t>(text.size())) return -1;

    bool negative = false;
    bool signSeen = false;
    bool digitSeen = false;
    int64_t value = 0;
    for (const char c :
         text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length))) {
        // Blanks are skipped wherever they stand, even between digits, so "- 1 2" reads as -12.
        if (c == kBlank) continue;
        if ((c == '+' || c == '-') && !signSeen && !digitSeen) {
            signSeen = true;
            negative = c == '-';
            continue;
        }
        if (c < '0' || c > '9') return -1;
        digitSeen = true;
        // Cannot overflow 64 bits, because the limit below is checked after each digit.
        value = value * 10 + (c - '0');
        // Beyond 32 bits the field is not a representable integer.
        if (value > int64_t{INT32_MAX} + 1) return -1;
    }
    if (!digitSeen) return -1;
    if (negative) value = -value;
    // The loop lets 2147483648 through for the sake of -2147483648; without the minus it is
    // rejected here.
    if (value > INT32_MAX) return -1;
    error = 0;
    return static_cast<int32_t>(value);
}

// Gives exactly n characters: "AB" with n 4 gains two blanks, and longer text is cut.
std::string fixedText(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, std::min(s.size(), n)));
    out.resize(n, kBlank);
    return out;
}

// The result views the caller's characters and must not outlive them.
std::string_view trimRight(std::string_view s) {
    const std::size_t last = s.find_last_not_of(kBlank);
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

}  // namespace kavri
