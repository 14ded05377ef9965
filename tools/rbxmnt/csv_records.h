// Records of comma-separated text as spreadsheets write them (RFC 4180): a
// field may be quoted, a quote inside it doubled, and a quoted field may
// hold commas and line breaks. A UTF-8 byte-order mark before the first
// record is skipped. Unquoted fields lose the blanks around them; every
// line is a record, a blank one too (one empty field).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavri::rbxmnt {

struct CsvRecord {
    int64_t line = 0;  // where the record starts, from 1
    std::vector<std::string> fields;
};

class CsvReader {
  public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record, nullopt at the end of the input. Throws CommandError
    // naming the line of a quote that is not closed or is followed by text.
    std::optional<CsvRecord> next();

  private:
    bool nextLine(std::string& line);

    std::istream& in_;
    int64_t line_ = 0;
};

// The text as one field: quoted, its quotes doubled, when it holds a comma,
// a quote, a line break or blanks at either end, which the reader would
// otherwise split or trim.
std::string csvField(std::string_view text);

}  // namespace kavri::rbxmnt
