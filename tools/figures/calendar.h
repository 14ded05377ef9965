// Dates and times of the hyetograph's axis: an ISO 8601 local date and
// time read as minutes from a fixed day, and written back for labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavri::figures {

// "1991-03-05T00:00:00" (seconds optional) as minutes since 1 January 1970;
// nullopt for anything else.
std::optional<int64_t> isoMinutes(const std::string& text);

// "5 Mar 1991" and "06:00" of such a minute.
std::string dayLabel(int64_t minutes);
std::string clockLabel(int64_t minutes);

}  // namespace kavri::figures
