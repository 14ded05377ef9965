#include "rbxmnt/value_input.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "rbxmnt/arguments.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/value_text.h"
#include "timeseries/compress_layout.h"

namespace kavri::rbxmnt {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = line.find(',', from);
        out.emplace_back(trimmed(std::string_view(line).substr(from, comma - from)));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<float> valueOf(const std::string& field) {
    if (field.empty() || lower(field) == "missing") return compress::kMissing;
    return parseValue(field);
}

[[noreturn]] void bad(int64_t line, const std::string& what) {
    throw CommandError("standard input, line " + std::to_string(line) + ": " + what);
}

// Column positions of a header row, -1 for a column it has not got.
struct Columns {
    int value = -1;
    int time = -1;
    int flag = -1;
    std::size_t count = 0;
};

// A first row with a "value" column is a header.
std::optional<Columns> headerOf(const std::vector<std::string>& row) {
    Columns c;
    c.count = row.size();
    for (std::size_t k = 0; k < row.size(); ++k) {
        const std::string name = lower(row[k]);
        int* column = name == "value"  ? &c.value
                      : name == "time" ? &c.time
                      : name == "flag" ? &c.flag
                                       : nullptr;
        if (column != nullptr && *column < 0) *column = static_cast<int>(k);
    }
    if (c.value < 0) return std::nullopt;
    return c;
}

}  // namespace

InputValues readInputValues(std::istream& in) {
    InputValues input;
    std::optional<Columns> columns;
    bool first = true;
    std::string line;
    for (int64_t number = 1; std::getline(in, line); ++number) {
        if (trimmed(line).empty()) continue;
        const std::vector<std::string> row = fields(line);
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
                const std::optional<float> v = valueOf(f);
                if (!v) {
                    bad(number, "\"" + f + "\" is not a value" +
                                    (firstRow ? " (a header row needs a \"value\" column)" : ""));
                }
                input.values.push_back(*v);
            }
            continue;
        }
        if (row.size() != columns->count) {
            bad(number, std::to_string(row.size()) + " fields, the header has " +
                            std::to_string(columns->count));
        }
        const std::string& v = row[static_cast<std::size_t>(columns->value)];
        const std::optional<float> value = valueOf(v);
        if (!value) bad(number, "\"" + v + "\" is not a value");
        input.values.push_back(*value);
        if (input.hasTimes) {
            const std::string& t = row[static_cast<std::size_t>(columns->time)];
            const std::optional<Instant> at = parseIsoTime(t);
            if (!at) bad(number, "\"" + t + "\" is not an ISO 8601 time");
            input.times.push_back(*at);
        }
        if (input.hasFlags) {
            const std::string& f = row[static_cast<std::size_t>(columns->flag)];
            try {
                input.flags.push_back(f.empty() ? 0 : parseInteger(f, "a flag"));
            } catch (const UsageError& e) {
                bad(number, e.what());
            }
        }
    }
    return input;
}

}  // namespace kavri::rbxmnt
