// How ZSET and ZINQIR read their keyword and switch texts.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"
#include "dbstore/constants.h"

namespace kavri::option {

// The first four characters, blank-padded.
inline std::string keyword(std::string_view text) {
    return fixedText(text, kKeywordChars);
}

// "ON" followed by two blanks.
inline bool isOn(std::string_view word) {
    return keyword(word) == "ON  ";
}

// First three characters "OFF".
inline bool isOff(std::string_view word) {
    return keyword(word).starts_with("OFF");
}

// Flag "TOL..." (only the first three letters count).
inline bool isTolerance(std::string_view flag) {
    return keyword(flag).starts_with("TOL");
}

// Flag "TAG..." for ZINQIR.
inline bool isTagInquiry(std::string_view flag) {
    return keyword(flag).starts_with("TAG");
}

}  // namespace kavri::option
