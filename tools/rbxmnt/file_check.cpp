/*
 * Runs the parts of the check in turn over one reading of the file, all of them adding to the same
 * findings. readContents comes first, since the later parts work from its layout and records;
 * without a layout the check ends there with no records counted.
 */
#include "rbxmnt/file_check.h"

#include <optional>
#include <string>
#include <vector>

#include "dbstore/constants.h"
#include "dbstore/library_state.h"
#include "rbxmnt/check_parts.h"
#include "rbxmnt/compressed_data.h"
#include "rbxmnt/defaults_table.h"
#include "rbxmnt/file_contents.h"
#include "rbxmnt/series_check.h"

namespace kavri::rbxmnt {

namespace {

// A compressed record of another data type: its header must still decode.
void checkCompressedRecord(LibraryState& lib, const FileImage& image, const RecordInfo& r,
                           Findings& findings) {
    std::vector<float> values;
    int16_t scheme = 0;
    std::string why;
    if (!decodeCompressed(lib, partWords(image, r.compressionHeader), partWords(image, r.data),
                          values, scheme, why)) {
        findings.addInRecord(r.path, why);
    }
}

}  // namespace

CheckResult checkFile(LibraryState& lib, const FileImage& image) {
    CheckResult result;
    Findings& findings = result.findings;
    const std::optional<FileContents> contents = readContents(image, findings);
    if (!contents) {
        return result;
    }
    // Unreadable active entries count as records too; second entries of a pathname do not.
    result.records = static_cast<int32_t>(contents->records.size()) + contents->unreadable;
    checkEntryHashes(lib, *contents, findings);
    // One calendar serves all the series records of the file.
    BlockCalendar calendar;
    for (const RecordInfo& r : contents->records) {
        if (r.dataType == kRegularTimeSeries) {
            checkSeriesRecord(lib, calendar, image, r, findings);
        } else if (r.scheme > 0) {
            checkCompressedRecord(lib, image, r, findings);
        }
    }
    checkCounters(image, *contents, findings);
    checkSpace(image, *contents, findings);
    std::string fault;
    // Only the fault matters here; it stays empty when the file simply has no table.
    readDefaultsTable(image, contents->layout, fault);
    if (!fault.empty()) findings.add(fault);
    return result;
}

}  // namespace kavri::rbxmnt
