// rbxmnt import FILE PATHNAME [--start DATE TIME] [--units U] [--type T]
// [--compress SCHEME [--precision P]] [--size NAME-OR-RECORDS] [--stable]:
// stores the values on standard input through the library's store, in
// pieces of at most 32767 values; a new file gets the size class and table
// kind asked for.
#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "common/stop.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/database_name.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/library_session.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/series_block.h"
#include "rbxmnt/store_status.h"
#include "rbxmnt/value_input.h"
#include "timeseries/compression/compress_layout.h"
#include "timeseries/regular_store.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::size_t kHeaderTextChars = 8;  // units and type keep 8 characters
// Also keeps the number within the int16_t that ZSET is given.
constexpr int32_t kLargestSizeRecords = 30000;
// The user's --compress 0 becomes -1, because 0 already stands for the option not being given.
constexpr int16_t kNoCompression = -1;
constexpr int16_t kStoredOrDefault = 0;

// The command line after its checks. Units and type may still be filled in from the input's
// columns, which is why hasUnits and hasType are kept apart from the texts: an option given as
// empty text still wins over a column.
struct Request {
    std::string file;
    std::string pathname;
    int32_t interval = 0;
    std::optional<Instant> start;
    std::string units;
    std::string type;
    bool hasUnits = false;  // given as options, before a CSV table's columns
    bool hasType = false;
    int16_t scheme = kStoredOrDefault;
    int16_t precision = 0;
    std::optional<std::string> size;
    bool stable = false;
};

std::string upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A size is a number of records, or a name the library knows: it looks at
// the first 12 characters for TINY, SMAL, MED, LARG or HUGE (and EX).
std::string checkedSize(const std::string& size) {
    if (!size.empty() && std::all_of(size.begin(), size.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        // Nine digits always fit an int. A longer number is judged by its first nine, so
        // 12345678901 is read as 123456789, which setNewFileSize then lowers to 30000.
        if (parseInteger(size.substr(0, 9), "--size") < 1) {
            throw UsageError("--size must be at least 1 record");
        }
        return size;
    }
    const std::string name = upper(size.substr(0, kSizeNameChars));
    for (const char* word : {"TINY", "SMAL", "MED", "LARG", "HUGE"}) {
        // The word may stand anywhere in the part looked at and in either case, so "extra large"
        // passes through LARG. The text is returned as the user typed it.
        if (name.find(word) != std::string::npos) return size;
    }
    throw UsageError("--size " + size +
                     " is neither a number of records nor TINY, SMALL, MEDIUM, LARGE or HUGE "
                     "(with EXTRA for the smallest and the largest)");
}

// Text that is too long is refused, not cut, so that the stored units or type are what the user
// gave.
std::string checkedHeaderText(const std::string& text, const std::string& what) {
    if (text.size() > kHeaderTextChars) {
        throw UsageError(what + " keeps at most 8 characters: " + text);
    }
    return text;
}

// The same limit for text from the input; it throws CommandError because the fault lies in the
// data, not in how the command was called.
std::string columnText(const std::string& text, const std::string& column) {
    if (text.size() > kHeaderTextChars) {
        throw CommandError("standard input: the " + column +
                           " column keeps at most 8 characters: " + text);
    }
    return text;
}

// Turns the arguments into a Request and throws UsageError at the first bad one. runImport calls
// it before anything else, so a mistyped command neither reads the input nor touches the file.
Request requestOf(const Args& args) {
    const Arguments a(args, {{"start", 2},
                             {"units", 1},
                             {"type", 1},
                             {"compress", 1},
                             {"precision", 1},
                             {"size", 1},
                             {"stable", 0}});
    a.expectPositionals({"FILE", "PATHNAME"});
    Request r;
    r.file = a.positionals()[0];
    r.pathname = a.positionals()[1];
    const std::optional<PathParts> parts = splitPath(r.pathname);
    if (!parts) throw UsageError(r.pathname + " is not a pathname /A/B/C/D/E/F/");
    // The parts count from 0, so index 4 is E, whose interval sets the spacing of the values.
    r.interval = intervalOf((*parts)[4]);
    if (r.interval == 0) throw UsageError("the E part of " + r.pathname + " is not an interval");
    if (a.has("start")) {
        const std::vector<std::string>& v = a.values("start");
        r.start = parseDateTime(v[0], v[1]);
        if (!r.start) throw UsageError("--start " + v[0] + " " + v[1] + " is not a date and time");
    }
    r.hasUnits = a.has("units");
    r.hasType = a.has("type");
    r.units = checkedHeaderText(a.value("units", ""), "--units");
    r.type = checkedHeaderText(a.value("type", ""), "--type");
    if (a.has("compress")) {
        const int scheme = parseInteger(a.value("compress", ""), "--compress");
        if (scheme < 0 || scheme > compress::kMaxScheme) {
            throw UsageError("--compress must be 0 (none) or a scheme 1..5");
        }
        r.scheme = scheme == 0 ? kNoCompression : static_cast<int16_t>(scheme);
    }
    // The test for a positive scheme must stay: kNoCompression is -1, which has every bit set and
    // would otherwise look like offset coding.
    const bool offsetCoding = r.scheme > 0 && (r.scheme & compress::kOffsetBit) != 0;
    if (a.has("precision")) {
        // Precision and offset coding need each other: either one without the other is refused.
        if (!offsetCoding) throw UsageError("--precision goes with --compress 2 or 3");
        const int p = parseInteger(a.value("precision", ""), "--precision");
        if (p < compress::kMinPrecision || p > compress::kMaxPrecision) {
            throw UsageError("--precision must be -6..6");
        }
        r.precision = static_cast<int16_t>(p);
    } else if (offsetCoding) {
        throw UsageError("--compress 2 and 3 need --precision (decimal places as -P)");
    }
    if (a.has("size")) r.size = checkedSize(a.value("size", ""));
    r.stable = a.has("stable");
    return r;
}

// Each value's time is one interval after the one before, from the start.
void checkTimes(const InputValues& input, const Instant& start, int32_t interval) {
    Instant expected = start;
    for (std::size_t k = 0; k < input.times.size(); ++k) {
        if (!(input.times[k] == expected)) {
            throw CommandError("standard input: value " + std::to_string(k + 1) + " is at " +
                               isoText(input.times[k]) + ", expected " + isoText(expected));
        }
        expected = addIntervals(expected, interval, 1);
    }
}

// Has to run before openDatabase, since the settings are meant for the file that call is about to
// create.
void setNewFileSize(LibraryState& lib, const Request& r) {
    if (r.size) {
        const std::string& size = *r.size;
        // checkedSize refuses empty text, so there is a first character to look at; a digit there
        // selects the numeric form.
        if (std::isdigit(static_cast<unsigned char>(size.front())) != 0) {
            const int records =
                std::min(parseInteger(size.substr(0, 9), "--size"), kLargestSizeRecords);
            ZSET(lib, "SIZE", "", static_cast<int16_t>(records));
        } else {
            ZSET(lib, "SIZE", size, 0);
        }
    }
    if (r.stable) ZSET(lib, "TABL", "STABLE", 0);
}

// Empty on success, else what went wrong.
std::string store(LibraryState& lib, Table& table, const Request& r, const InputValues& input,
                  const Instant& start) {
    constexpr std::size_t kPiece = std::numeric_limits<int16_t>::max();
    const std::span<const float> values(input.values);
    const std::span<const int32_t> flags(input.flags);
    Instant at = start;
    for (std::size_t from = 0; from < values.size(); from += kPiece) {
        const std::size_t n = std::min(kPiece, values.size() - from);
        const int16_t status =
            ZSRTSX(lib, table,
                   {.pathname = r.pathname,
                    .startDate = dateText(at.day),
                    .startTime = timeText(at.minutes),
                    .NVALS = static_cast<int16_t>(n),
                    .values = values.subspan(from, n),
                    .qualityFlags = input.hasFlags ? flags.subspan(from, n) : flags,
                    .useQuality = input.hasFlags,
                    .units = r.units,
                    .type = r.type,
                    .JCOMP = r.scheme,
                    .precision = r.precision});
        if (status != 0) {
            // Earlier pieces stay in the file, so the message says how many values they held:
            // 65534 when the third piece fails.
            return r.pathname + ": " + storeStatusText(status) +
                   (from > 0 ? "; the first " + std::to_string(from) + " values were stored" : "");
        }
        // The next piece starts n intervals on, one interval after the last value just stored.
        at = addIntervals(at, r.interval, static_cast<int16_t>(n));
    }
    return {};
}

}  // namespace

// Arguments, values and times are all checked before the library session starts, so bad input
// leaves the database as it was. Only then is the file opened, or created with the requested size
// and table kind, and the values stored.
int runImport(const Args& args, Streams& io) {
    Request r = requestOf(args);
    const InputValues input = readInputValues(io.in);
    if (input.values.empty()) throw CommandError("no values on standard input");
    if (!r.start && !input.hasTimes) {
        throw UsageError("--start DATE TIME is needed when the values carry no times");
    }
    // Without --start the check above has made sure that the input carries times, and the first of
    // them is the start.
    const Instant start = r.start ? *r.start : input.times.front();
    // The options' units and type before the columns'.
    if (!r.hasUnits) r.units = columnText(input.units, "units");
    if (!r.hasType) r.type = columnText(input.type, "type");
    // This applies with --start too: the first time in the input must then equal the one given.
    if (input.hasTimes) checkTimes(input, start, r.interval);

    const DatabaseName name = resolveDatabaseName(r.file);
    LibrarySession session(io.err, io.messageLevel);
    LibraryState& lib = session.lib;
    if (!name.exists) {
        setNewFileSize(lib, r);
    } else if (r.size || r.stable) {
        // Only a notice: the import goes on with the size and table kind the file already has.
        io.err << "rbxmnt: " << name.path
               << ": the file exists; --size and --stable apply to a new file only\n";
    }
    Table table{};
    openDatabase(lib, table, name.path, false);
    // Tested before the first store, so that a file opened for reading only ends in a message that
    // names the remedy.
    if (iflWord(table, ifl::kReadOnly) == 1) {
        throw CommandError(name.path +
                           ": the file was not closed after a locked access and opens for reading "
                           "only; rbxmnt squeeze repairs it");
    }
    ZSET(lib, "PRGN", "RBXMNT", 0);
    // Kept as text instead of thrown at once, so that a failed store still reaches ZCLOSE before
    // the error is raised.
    std::string failure;
    try {
        failure = store(lib, table, r, input, start);
    } catch (const SignalStop&) {
        // Held through a store, the signal ends the import once that store
        // is written out: the file is closed as ever, then the run stops.
        ZCLOSE(lib, table);
        throw;
    }
    ZCLOSE(lib, table);
    if (!failure.empty()) throw CommandError(failure);
    return kExitSuccess;
}

}  // namespace kavri::rbxmnt
