// The values import reads: one per line, or several on a line separated by
// commas; or a CSV table with a header row that has a "value" column and
// may have "time" (ISO 8601), "flag", "units" and "type" columns, as print
// --csv writes it; the old form "time,value" is read as ever.
// Fields may be quoted as spreadsheets quote them (csv_records.h). A blank
// line, an empty field or the word "missing" is the missing value -901;
// values that are not finite (nan, inf) are refused.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "rbxmnt/instant.h"

namespace kavri::rbxmnt {

struct InputValues {
    std::vector<float> values;
    std::vector<int32_t> flags;  // with a flag column
    std::vector<Instant> times;  // with a time column
    bool hasFlags = false;
    bool hasTimes = false;
    // The units and type columns' text, the same on every row that is not
    // empty there; empty without those columns.
    std::string units;
    std::string type;
};

// Throws CommandError naming the line of the first field that is not a
// finite value, or of units or a type that differ from an earlier row's.
InputValues readInputValues(std::istream& in);

}  // namespace kavri::rbxmnt
