/*
 * Splits a text of KEY=value pairs and copies the values of keys A to F into pathname parts.
 * KEYVAL scans from left to right, from one equals sign to the next, and records positions instead
 * of copying text. PTHKEY calls it with local arrays, then cuts the values out of the same text by
 * those positions. The lengths array carries marks in and results out, so its entry values are
 * saved before it is reset.
 */
#include "dates/pathname_keys.h"

#include <algorithm>
#include <limits>

#include "common/text.h"
#include "dates/pathname_form.h"

namespace kavri {

namespace {

// Repeated keys and keys other than A to F use up these places too, and pairs past the twelfth are
// not read.
constexpr int kMaxKeyPairs = 12;

// Characters of the text by position from 1.
class Positions {
  public:
    explicit Positions(std::string_view text) : text_(text) {}
    // There is no range check here: the position must lie in 1..size.
    char at(int position) const { return text_[static_cast<std::size_t>(position - 1)]; }

    // First position in from..to holding one of the characters, else 0.
    int findForward(int from, int to, std::string_view set) const {
        for (int i = std::max(from, 1); i <= to; ++i) {
            if (set.find(at(i)) != std::string_view::npos) return i;
        }
        return 0;
    }

    // Last position in from..to holding one of the characters, else 0.
    int findBackward(int from, int to, std::string_view set) const {
        for (int i = to; i >= std::max(from, 1); --i) {
            if (set.find(at(i)) != std::string_view::npos) return i;
        }
        return 0;
    }

  private:
    std::string_view text_;
};

}  // namespace

int16_t KEYVAL(const KeyvalRequest& q) {
    const std::span<char> keys = q.keys;
    const std::span<int16_t> valueFirst = q.valueFirst;
    const std::span<int16_t> valueLast = q.valueLast;
    const std::span<int16_t> valueLength = q.valueLength;
    // Positions are 16-bit, so only that much of a text is looked at.
    const std::string_view used = q.text.substr(
        0, std::min<std::size_t>(q.text.size(), std::numeric_limits<int16_t>::max() - 1));
    // With at most 32766 characters looked at, the position after a final equals sign still fits
    // in 16 bits.
    const int n = LASTNB(used);
    const std::size_t capacity =
        std::min({keys.size(), valueFirst.size(), valueLast.size(), valueLength.size(),
                  static_cast<std::size_t>(std::max<int16_t>(q.maxPairs, 0))});
    const Positions text1(used);
    int16_t count = 0;
    // An equals sign at position 1 has no key before it; starting at 2 keeps equals - 1 a valid
    // position.
    int s = 2;
    while (static_cast<std::size_t>(count) < capacity) {
        const int equals = text1.findForward(s, n, "=");
        if (equals == 0) break;
        const auto i = static_cast<std::size_t>(count++);

        int keyAt = equals - 1;
        // One blank between the key and its equals sign is accepted, as in "A =X".
        if (text1.at(keyAt) == ' ' && equals >= 3) --keyAt;
        char key = text1.at(keyAt);
        // In "AB=X" the character before B is neither blank nor comma, so the pair is kept but its
        // key becomes a blank.
        if (keyAt > 1 && text1.at(keyAt - 1) != ' ' && text1.at(keyAt - 1) != ',') key = ' ';
        keys[i] = key;

        const int first = equals + 1;
        valueFirst[i] = static_cast<int16_t>(first);
        if (equals == n) {
            valueLast[i] = static_cast<int16_t>(first);
            valueLength[i] = 0;
            break;
        }
        const int next = text1.findForward(first, n, ",=");
        int last = n;
        if (next == 0) {
            last = n;
        } else if (text1.at(next) == ',') {
            last = next - 1;
            s = next;
        } else {
            // The value ends before the blank or comma that precedes the next
            // key; without one, just before the key's own character.
            const int separator = text1.findBackward(first, next - 2, " ,");
            // In "A=X B=Y" the next equals sign is at 6, so the search runs back from 4 and finds
            // the blank there; the value is position 3 alone.
            if (separator != 0) {
                last = separator - 1;
                s = separator;
            } else {
                // For "A==" next - 2 is 1, so last is held at first - 1 = 2. The length is then 0
                // and not negative, and s becomes 3, past the equals sign just handled.
                last = std::max(next - 2, first - 1);
                s = last + 1;
            }
        }
        valueLast[i] = static_cast<int16_t>(last);
        valueLength[i] = static_cast<int16_t>(last - first + 1);
        if (next == 0) break;
    }
    return count;
}

void PTHKEY(std::string_view text, const PthkeyParts& q, std::array<int16_t, 6>& lengths) {
    const std::array<int16_t, 6> entry = lengths;
    // This overwrites the kPartProtected marks as well, so the loop has to test the saved copy.
    lengths.fill(kPartNotGiven);

    std::array<char, kMaxKeyPairs> keys{};
    std::array<int16_t, kMaxKeyPairs> first{};
    std::array<int16_t, kMaxKeyPairs> last{};
    std::array<int16_t, kMaxKeyPairs> valueLength{};
    const int16_t count = KEYVAL({.text = text,
                                  .maxPairs = kMaxKeyPairs,
                                  .keys = keys,
                                  .valueFirst = first,
                                  .valueLast = last,
                                  .valueLength = valueLength});

    const std::array<std::string*, 6> parts = {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f};
    bool taken = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (keys[i] < 'A' || keys[i] > 'F') continue;
        const auto which = static_cast<std::size_t>(keys[i] - 'A');
        if (entry[which] == kPartProtected) continue;
        const std::string value =
            valueLength[i] <= 0 ? std::string(kMaxPart, ' ')
                                : fixedText(text.substr(static_cast<std::size_t>(first[i] - 1),
                                                        static_cast<std::size_t>(valueLength[i])),
                                            kMaxPart);
        *parts[which] = fixedText(value, parts[which]->size());
        // Measured in the value and not in the part: 12 characters put into a part of size 8 give
        // length 12, though the part holds 8 of them.
        lengths[which] = static_cast<int16_t>(LASTNB(value));
        taken = true;
    }
    // This also applies when the text named just protected parts or other keys; it replaces the -1
    // of part A.
    if (!taken) lengths[0] = kNoPartGiven;
}

}  // namespace kavri
