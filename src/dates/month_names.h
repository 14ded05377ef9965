// Month names for writing dates, and the abbreviations dates are read by.
#pragma once

#include <array>
#include <string_view>

namespace kavri {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Upper-case three-letter abbreviations, January first.
inline constexpr std::string_view kMonthAbbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

}  // namespace kavri
