#include "cards/card_fields.h"

#include <algorithm>
#include <utility>

namespace kavri {

namespace {

// Column c of the card (3..80) from the data columns, blank past their end.
char column(std::string_view data, int c) {
    const auto i = static_cast<std::size_t>(c - kFirstDataColumn);
    return i < data.size() ? data[i] : ' ';
}

std::string rightJustified(std::string_view text) {
    std::string field(kFieldWidth, ' ');
    const std::size_t n = std::min<std::size_t>(text.size(), kFieldWidth);
    field.replace(kFieldWidth - n, n, text.substr(text.size() - n));
    return field;
}

// How the last field (or empty field) of the card ended.
enum class Ending { None, Blank, Comma, Length };

// The rest of a BN or PU card, from column first on, as fixed 8-column
// pieces right-aligned in the fields that follow, up to field 10.
void appendPieces(std::string_view data, int first, std::vector<std::string>& fields) {
    for (int c = first; c <= kLastColumn && fields.size() < kFieldsPerRecord; c += kFieldWidth) {
        std::string piece;
        for (int p = c; p < c + kFieldWidth && p <= kLastColumn; ++p) piece += column(data, p);
        fields.push_back(rightJustified(piece));
    }
}

}  // namespace

std::string fixedRecord(std::string_view data) {
    std::string record;
    assignFixedRecord(data, record);
    return record;
}

void assignFixedRecord(std::string_view data, std::string& record) {
    constexpr auto first = static_cast<std::size_t>(kFirstDataColumn - 1);
    record.assign(first, ' ');
    record.append(data.substr(0, kRecordWidth - first));
    record.resize(kRecordWidth, ' ');
}

void appendFreeFields(std::string_view data, bool firstFieldOnly,
                      std::vector<std::string>& fields) {
    std::string current;  // characters of the field in progress
    Ending ending = Ending::None;
    bool onlyBlanksSince = false;  // nothing but blanks since the last field ended

    // Ends a field (or marks an empty one); for BN and PU cards the rest of
    // the card after column c then goes in as fixed pieces. True: stop.
    auto endField = [&](const std::string& text, Ending how, int c) {
        fields.push_back(rightJustified(text));
        ending = how;
        onlyBlanksSince = true;
        if (!firstFieldOnly) return false;
        appendPieces(data, c + 1, fields);
        return true;
    };

    for (int c = kFirstDataColumn; c <= kLastColumn; ++c) {
        const char ch = column(data, c);
        if (ch == ' ') {
            if (!current.empty()) {
                if (endField(std::exchange(current, {}), Ending::Blank, c)) return;
            }
            continue;
        }
        if (ch == ',') {
            if (!current.empty()) {
                if (endField(std::exchange(current, {}), Ending::Comma, c)) return;
            } else if (c == kFirstDataColumn) {
                // directly after the code: ignored
            } else if (ending == Ending::Blank && onlyBlanksSince) {
                // part of the blank separator before it
                ending = Ending::Comma;
                onlyBlanksSince = false;
            } else {
                if (endField({}, Ending::Comma, c)) return;
            }
            continue;
        }
        current += ch;
        if (current.size() == kFieldWidth) {
            if (endField(std::exchange(current, {}), Ending::Length, c)) return;
        }
    }
    if (!current.empty()) fields.push_back(rightJustified(current));
}

}  // namespace kavri
