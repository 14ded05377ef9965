// The default tag of a new record: "T" and the file's tag counter, or eight
// characters picked from the pathname's parts by the file's tag scheme.
#include <string>

#include "common/text.h"
#include "dates/pathname_split.h"
#include "dbstore/dbstore.h"
#include "dbstore/record_writer.h"

namespace kavri {

namespace {

constexpr int kPartCount = 6;
constexpr int32_t kLastCharCode = 255;
// The blank is a separator too, so a part with words set apart by spaces can be picked from in the
// same way.
constexpr std::string_view kSeparators = " -@&_+.:;";

// The character a scheme pair (code, position) picks, blank when none.
char schemeChar(std::string_view path, const PartPositions& first, const PartPositions& last,
                const PartPositions& lengths, int32_t code, int32_t position) {
    // Codes above the six parts stand for the character itself: 45 gives "-" whatever the pathname
    // holds. Codes over 255 give a blank.
    if (code > kPartCount) {
        return code <= kLastCharCode ? static_cast<char>(code) : ' ';
    }
    if (code == 0 || code < -kPartCount) {
        return ' ';
    }
    // The sign only selects the way of counting, so codes 3 and -3 both mean the third part, index
    // 2.
    const auto part = static_cast<std::size_t>((code < 0 ? -code : code) - 1);
    const int64_t begin = first[part];
    const int64_t end = last[part];
    if (lengths[part] <= 0) {
        return ' ';
    }
    int64_t at = 0;  // position in the pathname, from 1
    // A positive code counts from the start of the part: one that begins at 4 with length 5 gives,
    // for position 2, character 5 of the pathname.
    if (code > 0) {
        if (position < 1 || position > lengths[part]) {
            return ' ';
        }
        at = begin + position - 1;
    } else {
        // A negative code counts from the first separator in the part. In "/FLOW-OBS/" the part
        // runs from 2 to 9 and the separator is at 6, so position 1 picks the "O" at 7, position 0
        // the "-" and position -1 the "W". A part without a separator gives a blank.
        int64_t separator = 0;
        for (int64_t i = begin; i <= end && separator == 0; ++i) {
            if (kSeparators.find(path[static_cast<std::size_t>(i - 1)]) != std::string::npos) {
                separator = i;
            }
        }
        if (separator == 0) {
            return ' ';
        }
        at = separator + position;
        if (at < begin || at > end) {
            return ' ';
        }
    }
    return path[static_cast<std::size_t>(at - 1)];
}

}  // namespace

void ZTAGGN(std::string& CTAG, std::string_view CPATH, Ifltab IFLTAB) {
    CTAG.assign(kSettingText, ' ');
    // The first word of the scheme alone decides. Zero or less there means the counter is used,
    // even if later pairs are filled.
    if (permWord(IFLTAB, perm::kTagScheme) <= 0) {
        int32_t& counter = permWord(IFLTAB, perm::kTagCounter);
        // Steps the counter in the permanent section held in IFLTAB; storing that section in the
        // file is left to others.
        writer::countUp(counter);
        CTAG = fixedText("T" + std::to_string(counter), kSettingText);
        return;
    }
    PartPositions first{};
    PartPositions last{};
    PartPositions lengths{};
    int16_t status = 0;
    PTHSLH(CPATH, first, last, lengths, status);
    std::string picked;
    for (int pair = 0; pair < perm::kTagSchemePairs; ++pair) {
        // Each pair takes two neighbouring words, code then position, so pair 2 is at kTagScheme +
        // 4 and + 5.
        const int32_t code = permWord(IFLTAB, perm::kTagScheme + 2 * pair);
        const int32_t position = permWord(IFLTAB, perm::kTagScheme + 2 * pair + 1);
        picked += schemeChar(CPATH, first, last, lengths, code, position);
    }
    int count = 0;
    SQZBLK(picked, CTAG, count);
}

}  // namespace kavri
