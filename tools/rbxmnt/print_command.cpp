// rbxmnt print FILE PATHNAME [--start DATE TIME] [--end DATE TIME] [--csv]:
// the values of a regular series, read block by block through the
// library's reader.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/library_session.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/series_window.h"
#include "rbxmnt/value_text.h"
#include "timeseries/compress_layout.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::rbxmnt {

namespace {

struct Request {
    std::string file;
    std::string pathname;
    PathParts parts;
    int32_t interval = 0;
    std::optional<Instant> start;
    std::optional<Instant> end;
    bool csv = false;
};

std::optional<Instant> windowEnd(const Arguments& a, const std::string& name) {
    if (!a.has(name)) return std::nullopt;
    const std::vector<std::string>& v = a.values(name);
    std::optional<Instant> at = parseDateTime(v[0], v[1]);
    if (!at) {
        throw UsageError("--" + name + " " + v[0] + " " + v[1] + " is not a date and time");
    }
    return at;
}

Request requestOf(const Args& args) {
    const Arguments a(args, {{"start", 2}, {"end", 2}, {"csv", 0}});
    a.expectPositionals({"FILE", "PATHNAME"});
    Request r;
    r.file = a.positionals()[0];
    r.pathname = a.positionals()[1];
    const std::optional<PathParts> parts = splitPath(r.pathname);
    if (!parts) throw UsageError(r.pathname + " is not a pathname /A/B/C/D/E/F/");
    r.parts = *parts;
    r.interval = intervalOf(r.parts[4]);
    if (r.interval == 0) throw UsageError("the E part of " + r.pathname + " is not an interval");
    r.start = windowEnd(a, "start");
    r.end = windowEnd(a, "end");
    if (r.start && r.end && before(*r.end, *r.start)) {
        throw UsageError("the window ends before it starts");
    }
    r.csv = a.has("csv");
    return r;
}

struct Reading {
    std::vector<SeriesValue> values;
    bool flags = false;
    bool undecodable = false;
};

// The values of the blocks from first to the one starting on lastDay.
Reading readBlocks(Table& table, const Request& r, SeriesBlock block, int32_t lastDay) {
    Reading reading;
    while (block.startDay <= lastDay) {
        const Instant first = firstPosition(block);
        RegularSeries series;
        int16_t status = 0;
        readRegularTimeSeries(table, r.pathname, dateText(first.day), timeText(first.minutes),
                              static_cast<int16_t>(block.ndata), series, status);
        if (status == series::kUndecodableBlock) {
            reading.undecodable = true;
        } else if (status != 0 && status != series::kNothingStored) {
            throw CommandError("the library's reader failed with status " + std::to_string(status));
        }
        reading.flags = reading.flags || series.qualityFlags;
        for (std::size_t k = 0; k < series.values.size(); ++k) {
            const Instant standard{series.days[k], series.minutes[k]};
            reading.values.push_back(
                {trueTime(standard, r.interval, series.offset), series.values[k], series.flags[k]});
        }
        const std::optional<SeriesBlock> next = nextBlock(block);
        if (!next) break;
        block = *next;
    }
    return reading;
}

void writeValues(std::ostream& out, const Reading& reading, bool csv) {
    if (csv) out << (reading.flags ? "time,value,flag\n" : "time,value\n");
    for (const SeriesValue& v : reading.values) {
        const bool missing = v.value == compress::kMissing;
        if (csv) {
            out << isoText(v.time) << ',' << (missing ? "" : valueText(v.value));
            if (reading.flags) out << ',' << v.flag;
        } else {
            out << dateText(v.time.day) << ' ' << timeText(v.time.minutes) << ' '
                << (missing ? "missing" : valueText(v.value));
            if (reading.flags) out << ' ' << v.flag;
        }
        out << '\n';
    }
}

}  // namespace

int runPrint(const Args& args, Streams& io) {
    const Request r = requestOf(args);
    const NamedImage file = readNamedFile(r.file);
    Findings findings;
    const std::optional<FileContents> contents = readContents(file.image, findings);
    if (!contents) throw CommandError(file.path + ": " + findings.first());
    const std::vector<int32_t> stored = storedBlockDays(*contents, r.parts);
    if (stored.empty() && !(r.start && r.end)) {
        throw CommandError(file.path + ": no regular series " + r.pathname);
    }
    // The blocks of the window; a value's standard time may lie one interval
    // after its true time, in the block after the end's.
    const int32_t firstDay = r.start ? r.start->day : stored.front();
    const int32_t endDay = r.end ? addIntervals(*r.end, r.interval, 1).day : stored.back();
    const std::optional<SeriesBlock> first = blockOfDay(r.parts, r.interval, firstDay);
    const std::optional<SeriesBlock> last = blockOfDay(r.parts, r.interval, endDay);
    if (!first || !last) throw CommandError("the window lies outside the calendar");

    Reading reading;
    {
        LibrarySession session(io.err, io.messageLevel);
        Table table{};
        openDatabase(table, file.path, true);
        reading = readBlocks(table, r, *first, last->startDay);
        ZCLOSE(table);
    }
    std::erase_if(reading.values, [&](const SeriesValue& v) {
        return (r.start && before(v.time, *r.start)) || (r.end && before(*r.end, v.time));
    });
    trimMissing(reading.values, !r.start, !r.end);
    writeValues(io.out, reading, r.csv);

    int status = kExitSuccess;
    if (reading.undecodable) {
        io.err << "rbxmnt: " << file.path << ": blocks of " << r.pathname
               << " cannot be decoded; their values are shown as missing\n";
        status = kExitFailure;
    }
    if (!findings.empty()) {
        io.err << "rbxmnt: " << file.path << ": the file is damaged (" << findings.count()
               << " problems); rbxmnt check lists them\n";
        status = kExitFailure;
    }
    return status;
}

}  // namespace kavri::rbxmnt
