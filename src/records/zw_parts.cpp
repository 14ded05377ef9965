/*
 * Turns the text of a ZW card into the pathname parts of the next write, and separately lists the
 * pairs whose keys name no part. PTHKEY fills A, C and F directly in the caller's record, while B,
 * D and E go to scratch strings, since B may give way to the basin name and D still has to lose
 * its leading blanks. The returned lengths tell which parts were given: a negative one leaves the
 * kept length, and for D the kept text, unchanged.
 */
#include "records/zw_parts.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "dates/pathname_keys.h"

namespace kavri {

namespace {

// Lengths on entry to PTHKEY: negative and not -2, so that every part may
// be taken.
constexpr std::array<int16_t, 6> kTakeEveryPart = {-16, -8, -12, -9, -4, -24};

// Positions in the lengths array, in the order A to F; 4 is E, whose length is not looked at.
constexpr std::size_t kPartA = 0;
constexpr std::size_t kPartB = 1;
constexpr std::size_t kPartC = 2;
constexpr std::size_t kPartD = 3;
constexpr std::size_t kPartF = 5;

int16_t heldTo(int16_t length, std::size_t field) {
    return static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(length), field));
}

}  // namespace

void takeZwParts(std::string_view ZWTEXT, std::string_view NAME, ZwParts& parts) {
    std::string b(ZwParts::kSizeB, ' ');
    std::string d(ZwParts::kSizeD, ' ');
    std::string e(ZwParts::kSizeE, ' ');
    std::array<int16_t, 6> lengths = kTakeEveryPart;
    PTHKEY(ZWTEXT, {.a = parts.A, .b = b, .c = parts.C, .d = d, .e = e, .f = parts.F}, lengths);

    if (lengths[kPartA] >= 0) parts.NA = heldTo(lengths[kPartA], ZwParts::kSizeA);
    if (lengths[kPartC] >= 0) parts.NC = heldTo(lengths[kPartC], ZwParts::kSizeC);
    if (lengths[kPartF] >= 0) parts.NF = heldTo(lengths[kPartF], ZwParts::kSizeF);
    // A zero length counts as no B, whereas for A, C and F it is stored as the new length.
    if (lengths[kPartB] > 0) {
        parts.B = b;
        parts.NB = heldTo(lengths[kPartB], ZwParts::kSizeB);
    } else {
        parts.B = fixedText(NAME, ZwParts::kSizeB);
        parts.NB = static_cast<int16_t>(ZwParts::kSizeB);
    }
    // "D= 15MAR1990" gives the value with its blank; the date reader would
    // refuse it.
    if (lengths[kPartD] >= 0) {
        int first = 0;
        int last = 0;
        // first counts from 1: with one blank before 15MAR1990 it is 2 and the copy starts at
        // offset 1.
        NBLIMS(d, first, last);
        const std::size_t from = first > 0 ? static_cast<std::size_t>(first - 1) : 0;
        parts.D = fixedText(std::string_view(d).substr(from), ZwParts::kSizeD);
    }
}

std::vector<std::string> ignoredZwKeys(std::string_view ZWTEXT) {
    constexpr int16_t kMostPairs = 12;  // as many as the parts are taken from
    std::array<char, kMostPairs> keys{};
    std::array<int16_t, kMostPairs> first{}, last{}, length{};
    const int16_t count = KEYVAL({.text = ZWTEXT,
                                  .maxPairs = kMostPairs,
                                  .keys = keys,
                                  .valueFirst = first,
                                  .valueLast = last,
                                  .valueLength = length});
    std::vector<std::string> ignored;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<int16_t>(count, 0)); ++i) {
        if (keys[i] == ' ' || (keys[i] >= 'A' && keys[i] <= 'F')) continue;
        std::string pair = std::string(1, keys[i]) + "=";
        // In A=ONE,G=X the value of G has first 9 and is read at offset 8; an empty value leaves
        // just the key and its equals sign.
        if (length[i] > 0 && first[i] >= 1) {
            pair += std::string(ZWTEXT.substr(static_cast<std::size_t>(first[i] - 1),
                                              static_cast<std::size_t>(length[i])));
        }
        ignored.push_back(std::move(pair));
    }
    return ignored;
}

}  // namespace kavri
