// rbxmnt print FILE PATHNAME [--start DATE TIME] [--end DATE TIME] [--csv]:
// the values of a regular series, read block by block through the
// library's reader and written as they are read.
#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/bin_walk.h"
#include "rbxmnt/block_reading.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/csv_records.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/library_session.h"
#include "rbxmnt/locked_file.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/series_lookup.h"
#include "rbxmnt/series_names.h"
#include "rbxmnt/series_window.h"
#include "rbxmnt/value_text.h"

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

// Writes the values as they come: a line with the series' units and type
// (when it has any), then lines of date, time and value (seven significant
// digits); or CSV, whose values read back as the same floats and whose
// every row carries the units and type, so that import keeps them and a
// spreadsheet's sort or filter does not lose them.
constexpr int32_t kDayMinutes = 1440;

class ValueWriter {
  public:
    ValueWriter(std::ostream& out, bool csv, bool flags) : out_(out), csv_(csv), flags_(flags) {
        if (csv_) out_ << (flags_ ? "time,value,flag,units,type\n" : "time,value,units,type\n");
    }
    // The units and type of the first block read; they go before the
    // first value.
    void describe(const std::string& units, const std::string& type) {
        if (described_) return;
        described_ = true;
        units_ = units;
        type_ = type;
        csvUnits_ = ',' + csvField(units) + ',' + csvField(type);
    }
    // Each line is made whole and written at once.
    void write(const SeriesValue& v) {
        const bool missing = isMissing(v);
        if (csv_) {
            line_ = isoText(v.time);
            line_ += ',';
            if (!missing) line_ += valueText(v.value);
            if (flags_) {
                line_ += ',';
                line_ += std::to_string(v.flag);
            }
            line_ += csvUnits_;
        } else {
            if (described_ && !headed_) out_ << "units " << units_ << ", type " << type_ << '\n';
            headed_ = true;
            if (!dated_ || v.time.day != day_) {
                // A block's values share a few days: each day's text is made once.
                day_ = v.time.day;
                dayText_ = dateText(day_);
                dated_ = true;
            }
            line_ = dayText_;
            line_ += ' ';
            line_ += timeOfDay(v.time.minutes);
            line_ += ' ';
            if (missing) {
                line_ += "missing";
            } else {
                line_ += shownValueText(v.value);
            }
            if (flags_) {
                line_ += ' ';
                line_ += std::to_string(v.flag);
            }
        }
        line_ += '\n';
        out_ << line_;
    }

  private:
    // The text of a time of day, made once for each minute met.
    const std::string& timeOfDay(int16_t minutes) {
        if (minutes < 0 || minutes > kDayMinutes) {
            other_ = timeText(minutes);
            return other_;
        }
        std::string& text = times_[static_cast<std::size_t>(minutes)];
        if (text.empty()) text = timeText(minutes);
        return text;
    }

    std::ostream& out_;
    bool csv_;
    bool flags_;
    bool described_ = false;
    bool headed_ = false;
    std::string units_;
    std::string type_;
    std::string csvUnits_ = ",,";
    bool dated_ = false;
    int32_t day_ = 0;
    std::string dayText_;
    std::vector<std::string> times_ = std::vector<std::string>(kDayMinutes + 1);
    std::string other_;
    std::string line_;
};

// The blocks are read one at a time, so that memory does not grow with the
// window; what cannot be shown is told once per block after the values.
class SeriesPrint {
  public:
    SeriesPrint(Table& table, const Request& r, ValueWriter& writer)
        : table_(table), r_(r), writer_(writer) {}

    // The block's values, or none when it cannot be shown.
    std::vector<SeriesValue> read(LibraryState& lib, const SeriesBlock& block) {
        BlockReading reading = readSeriesBlock(lib, table_, r_.pathname, block);
        if (!reading.units.empty() || !reading.type.empty()) {
            writer_.describe(reading.units, reading.type);
        }
        if (reading.undecodable) undecodable_ = true;
        if (reading.fault) {
            faults_.insert(blockPath(block) + ": " + *reading.fault + "; print cannot show it");
        }
        return std::move(reading.values);
    }

    // The time of the last value that is not missing in the stored blocks
    // from first to last, searched from the end.
    std::optional<Instant> lastValue(LibraryState& lib, const std::vector<StoredBlock>& stored,
                                     const SeriesBlock& first, const SeriesBlock& last) {
        for (auto s = stored.rbegin(); s != stored.rend(); ++s) {
            if (s->startDay > last.startDay) continue;
            if (s->startDay < first.startDay) break;
            const std::optional<SeriesBlock> block = blockOfDay(r_.parts, r_.interval, s->startDay);
            if (!block) continue;
            const std::vector<SeriesValue> values = read(lib, *block);
            const auto v = std::find_if_not(values.rbegin(), values.rend(), isMissing);
            if (v != values.rend()) return v->time;
        }
        return std::nullopt;
    }

    // The values from the first block on, up to until: from the window's
    // start, or else from the first value that is not missing.
    void write(LibraryState& lib, SeriesBlock block, int32_t lastDay, const Instant& until) {
        bool showing = r_.start.has_value();
        while (block.startDay <= lastDay) {
            for (const SeriesValue& v : read(lib, block)) {
                if (r_.start && before(v.time, *r_.start)) continue;
                if (before(until, v.time)) return;
                if (!showing && isMissing(v)) continue;
                showing = true;
                writer_.write(v);
            }
            const std::optional<SeriesBlock> next = nextBlock(block);
            if (!next) return;
            block = *next;
        }
    }

    bool undecodable() const { return undecodable_; }
    const std::set<std::string>& faults() const { return faults_; }

  private:
    Table& table_;
    const Request& r_;
    ValueWriter& writer_;
    bool undecodable_ = false;
    std::set<std::string> faults_;
};

// The file holds no block of the series: the message, with the near misses
// and the series it holds.
CommandError notHeld(const LockedFile& file, const std::string& pathname) {
    Findings findings;
    const FileImage image = file.pagedImage();
    const std::optional<FileLayout> layout = readLayout(image, findings);
    const std::string hint =
        layout
            ? seriesHint(pathname, regularSeriesNames(walkBins(image, *layout, findings).entries))
            : std::string();
    return CommandError(file.path() + ": no regular series " + pathname + hint);
}

// With a window: whether the file has the series at all, blocks outside
// the window included (a walk of the bins, made only when the window has
// no block).
bool holdsSeries(const LockedFile& file, const PathParts& parts) {
    Findings findings;
    const std::optional<std::vector<StoredBlock>> blocks =
        binnedBlocks(file.pagedImage(), parts, findings);
    return !blocks || !blocks->empty();
}

}  // namespace

int runPrint(const Args& args, Streams& io) {
    const Request r = requestOf(args);
    // The locks are held until the last value is read, so that no store
    // is seen half done.
    const LockedFile file(existingFile(r.file), LockedFile::Use::read, true, io.err);
    const std::string& path = file.path();
    // With both ends of a window the blocks are found by their pathnames;
    // otherwise the bins are walked to find the series' first and last
    // blocks.
    const bool window = r.start && r.end;
    std::vector<StoredBlock> stored;
    std::size_t problems = 0;
    {
        // Read in pages; with a window only the permanent section here.
        Findings findings;
        const FileImage image = file.pagedImage();
        if (window) {
            if (!readMainSection(image, findings)) {
                throw CommandError(path + ": " + findings.first());
            }
        } else {
            std::optional<std::vector<StoredBlock>> blocks = binnedBlocks(image, r.parts, findings);
            if (!blocks) throw CommandError(path + ": " + findings.first());
            stored = std::move(*blocks);
            if (stored.empty()) throw notHeld(file, r.pathname);
        }
        problems = findings.count();
    }
    // The blocks of the window; a value's standard time may lie one interval
    // after its true time, in the block after the end's.
    const int32_t firstDay = r.start ? r.start->day : stored.front().startDay;
    const int32_t endDay = r.end ? addIntervals(*r.end, r.interval, 1).day : stored.back().startDay;
    const std::optional<SeriesBlock> first = blockOfDay(r.parts, r.interval, firstDay);
    const std::optional<SeriesBlock> last = blockOfDay(r.parts, r.interval, endDay);
    if (!first || !last) throw CommandError("the window lies outside the calendar");

    int status = kExitSuccess;
    {
        LibrarySession session(io.err, io.messageLevel);
        LibraryState& lib = session.lib;
        Table table{};
        openDatabase(lib, table, path, true);
        if (window) {
            LookedUpBlocks found = lookedUpBlocks(lib, table, *first, last->startDay);
            stored = std::move(found.blocks);
            problems += static_cast<std::size_t>(found.damaged);
            if (stored.empty() && found.damaged == 0 && !holdsSeries(file, r.parts)) {
                ZCLOSE(lib, table);
                throw notHeld(file, r.pathname);
            }
        }
        const bool flags = std::any_of(stored.begin(), stored.end(), [&](const StoredBlock& s) {
            return s.flags && s.startDay >= first->startDay && s.startDay <= last->startDay;
        });
        ValueWriter writer(io.out, r.csv, flags);
        SeriesPrint print(table, r, writer);
        // Without an end, up to the last value that is not missing.
        const std::optional<Instant> until =
            r.end ? r.end : print.lastValue(lib, stored, *first, *last);
        if (until) print.write(lib, *first, last->startDay, *until);
        ZCLOSE(lib, table);
        for (const std::string& fault : print.faults()) {
            io.err << "rbxmnt: " << path << ": " << fault << '\n';
            status = kExitFailure;
        }
        if (print.undecodable()) {
            io.err << "rbxmnt: " << path << ": blocks of " << r.pathname
                   << " cannot be decoded; their values are shown as missing\n";
            status = kExitFailure;
        }
    }
    if (problems > 0) {
        io.err << "rbxmnt: " << path << ": the file is damaged (" << problems
               << " problems); rbxmnt check lists them\n";
        status = kExitFailure;
    }
    return status;
}

}  // namespace kavri::rbxmnt
