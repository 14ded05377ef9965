/*
 * Lets a Format work on a unit through two small adapters: a formatted read pulls records from the
 * unit as the format asks for them, and a formatted write passes records on as the format makes
 * them. The overloads that take a unit number look it up with UnitTable::at, which throws when
 * nothing is connected, and then go on to the IoUnit overloads. Failures of the unit leave here as
 * exceptions, so callers get no error code to check.
 */
#include "platform/unit_format.h"

#include <cstring>
#include <string>

#include "platform/io_error.h"
#include "platform/output_check.h"

namespace kavri {

namespace {

// A system error of the unit's last read ends the run.
void failIfError(const IoUnit& unit) {
    if (unit.error() != 0) throw IoRuntimeError(describeIoError(unit, unit.error(), "READING"));
}

// The unit's records as the source of a formatted read.
class UnitRecords final : public RecordSource {
  public:
    explicit UnitRecords(IoUnit& unit) : unit_(unit) {}
    bool next(std::string& record) override {
        if (unit_.readRecord(record)) return true;
        // False from readRecord can mean the end of the file or a system error. The error throws
        // here, so the false returned below tells the format only that the records have run out.
        failIfError(unit_);
        return false;
    }

  private:
    IoUnit& unit_;
};

// Each record written to the unit as the format makes it.
class UnitSink final : public RecordSink {
  public:
    explicit UnitSink(IoUnit& unit) : unit_(unit) {}
    void put(std::string_view record) override {
        if (const int err = unit_.writeRecord(record); err != 0) {
            // Throwing ends the format's work at the failed record, since put has no result to
            // report it with; records put earlier have already been handed to the unit.
            throw OutputWriteError(describeIoError(unit_, err, "WRITING"));
        }
    }

  private:
    IoUnit& unit_;
};

}  // namespace

void writeUnitRecord(IoUnit& unit, std::string_view record) {
    UnitSink(unit).put(record);
}

bool readUnitRecord(IoUnit& unit, std::string_view& record) {
    if (unit.readRecordView(record)) return true;
    failIfError(unit);
    return false;
}

void writeRecords(IoUnit& unit, std::span<const std::string> records) {
    UnitSink sink(unit);
    for (const std::string& record : records) sink.put(record);
}

void writeFormatted(IoUnit& unit, const Format& format, std::span<const OutValue> values) {
    UnitSink sink(unit);
    format.write(values, sink);
}

void writeFormatted(UnitTable& units, int unit, const Format& format,
                    std::span<const OutValue> values) {
    writeFormatted(units.at(unit), format, values);
}

void writeFormatted(IoUnit& unit, const Format& format, std::initializer_list<OutValue> values) {
    // The span is built by hand to select the span overload; passing the list itself would call
    // this same function again without end.
    writeFormatted(unit, format, std::span<const OutValue>(values.begin(), values.size()));
}

void writeFormatted(UnitTable& units, int unit, const Format& format,
                    std::initializer_list<OutValue> values) {
    writeFormatted(units.at(unit), format, values);
}

ReadResult readFormatted(IoUnit& unit, const Format& format, std::span<const InItem> items) {
    UnitRecords source(unit);
    return format.read(source, items, unit.blankMode());
}

ReadResult readFormatted(UnitTable& units, int unit, const Format& format,
                         std::span<const InItem> items) {
    return readFormatted(units.at(unit), format, items);
}

ReadResult readFormatted(IoUnit& unit, const Format& format, std::initializer_list<InItem> items) {
    return readFormatted(unit, format, std::span<const InItem>(items.begin(), items.size()));
}

ReadResult readFormatted(UnitTable& units, int unit, const Format& format,
                         std::initializer_list<InItem> items) {
    return readFormatted(units.at(unit), format, items);
}

}  // namespace kavri
