// rbxmnt catalog FILE: one line per active record.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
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

// Text padded to width, on the left or on the right; longer text stands whole.
void pad(std::string& line, std::string_view text, std::size_t width, bool left) {
    const std::size_t fill = width > text.size() ? width - text.size() : 0;
    if (!left) line.append(fill, ' ');
    line.append(text);
    if (left) line.append(fill, ' ');
}

// The columns of one row, as shown.
struct CatalogRow {
    std::string_view path{};
    std::string_view type{};
    std::string_view values{};
    std::string_view version{};
    std::string_view program{};
    std::string_view date{};
    std::string_view time{};
    std::string_view tag{};
    std::string_view scheme{};
};

// One row, made in line (kept by the caller so that its room is reused)
// and written at once.
void writeRow(std::ostream& out, std::string& line, std::size_t pathWidth, const CatalogRow& row) {
    line.clear();
    pad(line, row.path, pathWidth, true);
    line.append("  ");
    pad(line, row.type, 4, true);
    pad(line, row.values, 7, false);
    pad(line, row.version, 8, false);
    line.append("  ");
    pad(line, row.program, 8, true);
    pad(line, row.date, 8, true);
    pad(line, row.time, 9, true);
    pad(line, row.tag, 9, true);
    pad(line, row.scheme, 6, false);
    line.push_back('\n');
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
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
    const std::vector<RecordInfo>& records = contents->records;
    std::vector<std::string_view> paths;
    paths.reserve(records.size());
    for (const RecordInfo& r : records) paths.push_back(r.path);
    const std::vector<std::size_t> order = catalogOrder(paths);
    std::size_t width = std::string("Pathname").size();
    for (const RecordInfo& r : records) width = std::max(width, shown(r.path).size());
    std::string line;
    writeRow(io.out, line, width,
             {.path = "Pathname",
              .type = "Type",
              .values = "Values",
              .version = "Version",
              .program = "Program",
              .date = "Date",
              .time = "Time",
              .tag = "Tag",
              .scheme = "Scheme"});
    for (const std::size_t k : order) {
        const RecordInfo& r = records[k];
        writeRow(io.out, line, width,
                 {.path = shown(r.path),
                  .type = typeName(r.dataType),
                  .values = std::to_string(r.logical),
                  .version = std::to_string(r.version),
                  .program = shown(r.program),
                  .date = shown(r.date),
                  .time = shown(r.time),
                  .tag = shown(r.tag),
                  .scheme = std::to_string(r.scheme)});
    }
    if (!findings.empty()) {
        io.err << "rbxmnt: " << path << ": the file is damaged (" << findings.count()
               << " problems); rbxmnt check lists them\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace kavri::rbxmnt
