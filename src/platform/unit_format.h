// Formatted records on units: every record a format produces is written to
// the unit; a formatted read takes its records from the unit and reads
// numeric fields with the unit's blank handling. A system error while
// reading or writing ends the run (IoRuntimeError); the end of the file and a
// field that is not a number come back in the ReadResult.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/format.h"
#include "platform/io_unit.h"
#include "platform/unit_table.h"

namespace kavri {

void writeFormatted(IoUnit& unit, const Format& format, std::span<const OutValue> values);
// Records a format made, written as they stand.
void writeRecords(IoUnit& unit, std::span<const std::string> records);
// One record made without a format, written as it stands.
void writeUnitRecord(IoUnit& unit, std::string_view record);
// The next record seen in the unit's buffer (valid until the unit is next
// used); false at the end of the file.
bool readUnitRecord(IoUnit& unit, std::string_view& record);
void writeFormatted(UnitTable& units, int unit, const Format& format,
                    std::span<const OutValue> values);
void writeFormatted(IoUnit& unit, const Format& format, std::initializer_list<OutValue> values);
void writeFormatted(UnitTable& units, int unit, const Format& format,
                    std::initializer_list<OutValue> values);

ReadResult readFormatted(IoUnit& unit, const Format& format, std::span<const InItem> items);
ReadResult readFormatted(UnitTable& units, int unit, const Format& format,
                         std::span<const InItem> items);
ReadResult readFormatted(IoUnit& unit, const Format& format, std::initializer_list<InItem> items);
ReadResult readFormatted(UnitTable& units, int unit, const Format& format,
                         std::initializer_list<InItem> items);

}  // namespace kavri
