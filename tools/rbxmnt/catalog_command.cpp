// rbxmnt catalog FILE: one line per active record.
#include <algorithm>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "dbstore/data_type_name.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_contents.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/locked_file.h"
#include "rbxmnt/record_order.h"

namespace kavri::rbxmnt {

namespace {

// An unnamed code shows as its number.
std::string typeName(int32_t type) {
    const std::string_view name = dataTypeName(type);
    return name.empty() ? std::to_string(type) : std::string(name);
}

void writeRow(std::ostream& out, std::size_t pathWidth, const std::string& path,
              const std::string& type, const std::string& values, const std::string& version,
              const std::string& program, const std::string& date, const std::string& time,
              const std::string& tag, const std::string& scheme) {
    out << std::left << std::setw(static_cast<int>(pathWidth)) << path << "  " << std::setw(4)
        << type << std::right << std::setw(7) << values << std::setw(8) << version << "  "
        << std::left << std::setw(8) << program << std::setw(8) << date << std::setw(9) << time
        << std::setw(9) << tag << std::right << std::setw(6) << scheme;
    out << '\n';
}

}  // namespace

int runCatalog(const Args& args, Streams& io) {
    const Arguments a(args, {});
    a.expectPositionals({"FILE"});
    // The bins and the information blocks are read in pages under the
    // reader's locks, which end once they are read; the records' data are
    // not read.
    std::string path;
    Findings findings;
    std::optional<FileContents> contents;
    {
        const LockedFile file(existingFile(a.positionals()[0]), LockedFile::Use::read, true,
                              io.err);
        path = file.path();
        contents = readContents(file.pagedImage(), findings);
    }
    if (!contents) {
        throw CommandError(path + ": " + findings.first());
    }
    // Each pathname is split once for the sort, which moves indices, not
    // the keys.
    const std::vector<RecordInfo>& records = contents->records;
    std::vector<CatalogKey> keys;
    keys.reserve(records.size());
    for (const RecordInfo& r : records) keys.push_back(catalogKey(r.path));
    std::vector<std::size_t> order(records.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return catalogBefore(keys[x], keys[y]); });
    std::size_t width = std::string("Pathname").size();
    for (const RecordInfo& r : records) width = std::max(width, shown(r.path).size());
    writeRow(io.out, width, "Pathname", "Type", "Values", "Version", "Program", "Date", "Time",
             "Tag", "Scheme");
    for (const std::size_t k : order) {
        const RecordInfo& r = records[k];
        writeRow(io.out, width, shown(r.path), typeName(r.dataType), std::to_string(r.logical),
                 std::to_string(r.version), shown(r.program), shown(r.date), shown(r.time),
                 shown(r.tag), std::to_string(r.scheme));
    }
    if (!findings.empty()) {
        io.err << "rbxmnt: " << path << ": the file is damaged (" << findings.count()
               << " problems); rbxmnt check lists them\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace kavri::rbxmnt
