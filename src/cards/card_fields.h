// Normalisation of one card's data columns 3-80 into 8-column fields: fixed
// fields (columns at their own positions) or free fields (values separated by
// blanks and commas, each right-justified in its own field).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavri {

// Positions of a card's data: columns 3..80.
inline constexpr int kFirstDataColumn = 3;
inline constexpr int kLastColumn = 80;
inline constexpr int kFieldWidth = 8;
inline constexpr int kFieldsPerRecord = 10;
inline constexpr int kRecordWidth = kFieldWidth * kFieldsPerRecord;

// The 80 record positions of a card taken as fixed fields: positions 1-2
// blank, position c holds card column c. data holds columns 3-80 (shorter is
// blank-padded).
std::string fixedRecord(std::string_view data);
// The same into record, replacing what it held.
void assignFixedRecord(std::string_view data, std::string& record);

// Appends the free fields of one card to fields, each 8 characters,
// right-justified. With firstFieldOnly (BN and PU cards) parsing stops after
// the first field (or the first empty field), and the columns after the one
// that ended it are taken as fixed 8-column pieces up to field 10 of the
// record; fields then holds at most ten entries.
void appendFreeFields(std::string_view data, bool firstFieldOnly, std::vector<std::string>& fields);

}  // namespace kavri
