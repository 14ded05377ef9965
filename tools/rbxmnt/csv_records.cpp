/*
 * Splits input into records of fields and writes single fields in the form the reader takes back.
 * next() reads one line and cuts it at the commas; inside an open quote it draws further lines
 * through nextLine, which keeps the line count for the error messages.
 */
#include "rbxmnt/csv_records.h"

#include "rbxmnt/errors.h"
#include "rbxmnt/value_text.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

[[noreturn]] void bad(int64_t line, const std::string& what) {
    throw CommandError("standard input, line " + std::to_string(line) + ": " + what);
}

}  // namespace

bool CsvReader::nextLine(std::string& line) {
    if (!std::getline(in_, line)) return false;
    if (++line_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    return true;
}

std::optional<CsvRecord> CsvReader::next() {
    std::string line;
    if (!nextLine(line)) return std::nullopt;
    CsvRecord record;
    record.line = line_;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && blank(line[at])) ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            // A quoted field, which may go on over further lines.
            ++at;
            for (;;) {
                if (at == line.size()) {
                    // Names the line where the record began, as the input has already run out by
                    // now.
                    if (!nextLine(line)) bad(record.line, "a quoted field is not closed");
                    // getline took the line break off, so it is put back into the field.
                    field.push_back('\n');
                    at = 0;
                    continue;
                }
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field.push_back('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field.push_back(line[at++]);
            }
            while (at < line.size() && blank(line[at])) ++at;
            if (at < line.size() && line[at] != ',') {
                bad(line_, "text after the closing quote of a field");
            }
        } else {
            const std::size_t comma = line.find(',', at);
            const std::size_t end = comma == std::string::npos ? line.size() : comma;
            field = trimmed(std::string_view(line).substr(at, end - at));
            at = end;
        }
        record.fields.push_back(std::move(field));
        // No comma follows, so the record is complete. After a comma the loop runs once more even
        // at the end of the line: "a," gives two fields, the second empty.
        if (at >= line.size()) return record;
        ++at;  // past the comma
    }
}

std::string csvField(std::string_view text) {
    // Quotes only where next() would otherwise change the text: say "hi" becomes "say ""hi""",
    // while an empty text stays bare.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (blank(text.front()) || blank(text.back())));
    if (!quoted) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field.push_back('"');
        field.push_back(c);
    }
    field.push_back('"');
    return field;
}

}  // namespace kavri::rbxmnt
