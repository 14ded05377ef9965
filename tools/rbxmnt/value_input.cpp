/*
 * Turns a stream of text into the values of a series, given either as a bare list or as a table
 * with a header row. The first record settles which form the whole input has. In a table each row
 * adds one value and, where the column exists, one time and one flag, so that these vectors stay
 * in step by index, while units and type are gathered over all rows. A field that cannot be used
 * ends the reading with an error naming its line, so a caller never gets half an input.
 */
#include "rbxmnt/value_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "rbxmnt/arguments.h"
#include "rbxmnt/csv_records.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/value_text.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri::rbxmnt {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Being noreturn, it lets callers use an optional right after the test that calls it, with no else
// branch.
[[noreturn]] void bad(int64_t line, const std::string& what) {
    throw CommandError("standard input, line " + std::to_string(line) + ": " + what);
}

// The value of a field: empty and "missing" are the missing value; a value
// that is not finite cannot be stored.
float valueOf(const std::string& field, int64_t line, const std::string& hint = "") {
    const std::string_view text = trimmed(field);
    // Tested before parsing, so a field of blanks or "Missing" in any case gives the marker and
    // not an error.
    if (text.empty() || lower(std::string(text)) == "missing") return compress::kMissing;
    const std::optional<float> value = parseValue(text);
    if (!value) bad(line, "\"" + field + "\" is not a value" + hint);
    if (!std::isfinite(*value)) bad(line, "\"" + field + "\" is not a finite value");
    return *value;
}

// Column positions of a header row, -1 for a column it has not got.
struct Columns {
    // Position 0 is a real column, so absence needs a negative number.
    int value = -1;
    int time = -1;
    int flag = -1;
    int units = -1;
    int type = -1;
    std::size_t count = 0;
};

// A first row with a "value" column is a header.
std::optional<Columns> headerOf(const std::vector<std::string>& row) {
    Columns c;
    c.count = row.size();
    for (std::size_t k = 0; k < row.size(); ++k) {
        const std::string name = lower(row[k]);
        int* column = name == "value"   ? &c.value
                      : name == "time"  ? &c.time
                      : name == "flag"  ? &c.flag
                      : name == "units" ? &c.units
                      : name == "type"  ? &c.type
                                        : nullptr;
        // The first column of a repeated name wins: in "value,time,value" the value is column 0.
        if (column != nullptr && *column < 0) *column = static_cast<int>(k);
    }
    // A row such as "time,flow" is therefore no header and will be read as values, which is why
    // the error for a first row mentions the "value" column.
    if (c.value < 0) return std::nullopt;
    return c;
}

// A units or type field: the first that is not empty holds for the series,
// which has one of each.
void keepSame(std::string& kept, const std::vector<std::string>& row, int column,
              const std::string& what, int64_t line) {
    if (column < 0) return;
    const std::string& field = row[static_cast<std::size_t>(column)];
    // An empty field neither sets nor contradicts the text, so it may stand on the first row alone
    // or on any later one. The comparison below is exact: "cfs" after "CFS" is refused.
    if (field.empty()) return;
    if (kept.empty()) {
        kept = field;
    } else if (field != kept) {
        bad(line, "\"" + field + "\" in the " + what + " column, \"" + kept +
                      "\" above: a series has one units and one type");
    }
}

}  // namespace

InputValues readInputValues(std::istream& in) {
    InputValues input;
    std::optional<Columns> columns;
    CsvReader reader(in);
    bool first = true;
    while (const std::optional<CsvRecord> record = reader.next()) {
        const std::vector<std::string>& row = record->fields;
        const int64_t number = record->line;
        const bool firstRow = first;
        first = false;
        if (firstRow) {
            columns = headerOf(row);
            if (columns) {
                input.hasTimes = columns->time >= 0;
                input.hasFlags = columns->flag >= 0;
                continue;
            }
        }
        if (!columns) {
            for (const std::string& f : row) {
                // Without a header every field is a value, row by row and left to right: the lines
                // "1,2" and "3" give 1, 2, 3.
                input.values.push_back(
                    valueOf(f, number, firstRow ? " (a header row needs a \"value\" column)" : ""));
            }
            continue;
        }
        // The column positions were taken from the header, so equal counts are what keeps each
        // index into the row below within its bounds.
        if (row.size() != columns->count) {
            bad(number, std::to_string(row.size()) + " fields, the header has " +
                            std::to_string(columns->count));
        }
        input.values.push_back(valueOf(row[static_cast<std::size_t>(columns->value)], number));
        keepSame(input.units, row, columns->units, "units", number);
        keepSame(input.type, row, columns->type, "type", number);
        if (input.hasTimes) {
            const std::string& t = row[static_cast<std::size_t>(columns->time)];
            const std::optional<Instant> at = parseIsoTime(trimmed(t));
            if (!at) bad(number, "\"" + t + "\" is not an ISO 8601 time");
            input.times.push_back(*at);
        }
        if (input.hasFlags) {
            const std::string f(trimmed(row[static_cast<std::size_t>(columns->flag)]));
            try {
                // An empty flag is stored as 0 and not skipped, or later flags would slide onto
                // earlier values.
                input.flags.push_back(f.empty() ? 0 : parseInteger(f, "a flag"));
            } catch (const UsageError& e) {
                // The error is raised again with the line number, as a fault of the input and not
                // of the command line.
                bad(number, e.what());
            }
        }
    }
    // Empty input, or a header without rows, arrives here with no values and is not refused; the
    // caller has to deal with it.
    return input;
}

}  // namespace kavri::rbxmnt
