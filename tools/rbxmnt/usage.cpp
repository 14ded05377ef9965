/*
 * Holds the help texts as raw string literals, one for the program and one for each subcommand.
 * commandUsage compares the name with the known commands in turn and returns the text of the one
 * that matches. Nothing is filled in at run time, so the limits, defaults and option names in the
 * texts are copies that must be changed by hand along with the code they describe.
 */
#include "rbxmnt/usage.h"

namespace kavri::rbxmnt {

std::string programUsage() {
    // The text starts right after the opening parenthesis, so that no blank line comes first, and
    // the closing one stands on its own line to give the last newline. Indentation is printed as
    // it stands, and a parenthesis followed by a double quote inside the text would end the
    // literal.
    return R"(Usage: rbxmnt [--message-level N] COMMAND [ARGUMENTS]

Maintenance of database files: list, export, import, check and squeeze
the records they hold.

Commands:
  catalog FILE                 one line per record
  print FILE PATHNAME          the values of a regular time series
  import FILE PATHNAME         store values read from standard input
  check FILE                   verify the file, exit status 1 when damaged
  squeeze FILE                 rewrite the file without its inactive words

Options:
  --message-level N            show the library's messages and traces of
                               level N and below on standard error (0)
  -h, --help                   this help; COMMAND --help for a command's
  --version                    the version

A FILE without a period gets ".RBX", and its last component is upper-cased,
unless a file of that name in another case exists.
Exit status: 0 success, 1 failure or damage found, 2 usage error.
)";
}

// Names match exactly, case included. A new subcommand needs a branch here and a line in the
// command list of programUsage.
std::string commandUsage(std::string_view command) {
    if (command == "catalog") {
        return R"(Usage: rbxmnt catalog FILE

One line per record: pathname, data type, number of values, version,
program name, date and time of the last write, tag and compression
scheme, ordered by pathname (D parts that are dates by date).
)";
    }
    if (command == "print") {
        // The column names given for --csv are those headerOf in value_input.cpp looks for; import
        // can read such a table back only while the two agree.
        return R"(Usage: rbxmnt print FILE PATHNAME [--start DATE TIME] [--end DATE TIME] [--csv]

The values of the regular time series PATHNAME (any D part) as lines of
date, time and value ("missing" for a missing value), and the quality flag
when the series stores them. Without --start and --end, from the first to
the last value that is not missing.

  --start DATE TIME, --end DATE TIME
        the window, both ends included: DATE as 31JAN1999, 1/31/1999 or
        1999-01-31, TIME as HHMM or HH:MM, 0000 to 2400
  --csv comma-separated, with a header row "time,value[,flag],units,type",
        times in ISO 8601 (24:00 as 00:00 of the next day), missing values
        empty, the series' units and type on every row; import reads it back
)";
    }
    if (command == "import") {
        // The rules for missing values, nan and inf, and the header row are carried out by
        // readInputValues. It only collects the times of a table: that they go up by one interval
        // a row is not tested there.
        return R"(Usage: rbxmnt import FILE PATHNAME [--start DATE TIME] [OPTIONS] < VALUES

Stores the values read from standard input as the regular time series
PATHNAME, whose E part names the interval (1HOUR, 15MIN, 1DAY, ...), from
the first value's time on. The values stand one per line or comma-separated,
quoted or not; a blank line, an empty field or "missing" is a missing value;
nan and inf are refused. Input with a header row is
a table: its "value" column is stored, its "time" column (ISO 8601) must go
up by one interval a row and gives the start, a "flag" column is stored as
quality flags, "units" and "type" columns (one text each, rows may leave
them empty) give the units and type unless --units and --type do. A file
that does not exist is created.

  --start DATE TIME   time of the first value (as for print)
  --units U           units, at most 8 characters
  --type T            type, at most 8 characters (PER-CUM, INST-VAL, ...)
  --compress SCHEME   0 none; 1 repeats; 2 offsets; 3 both; 4 three
                      significant digits; 5 repeats and digits (default:
                      the stored block's scheme)
  --precision P       for schemes 2 and 3: round to multiples of 10^P
  --size SIZE         a new file's size: TINY, EXTRA SMALL, SMALL, MEDIUM
                      (the default), LARGE, EXTRA LARGE, HUGE, EXTRA HUGE,
                      or the number of records it is meant for
  --stable            a new file with a stable hash table
)";
    }
    if (command == "check") {
        // The exit status is also stated in programUsage, in the command list and in its last
        // line; the places must agree.
        return R"(Usage: rbxmnt check FILE

Verifies every invariant of the file's format and lists each problem on
standard output, then a summary. Exit status 1 when it finds any.
)";
    }
    if (command == "squeeze") {
        // The three options are those runSqueeze accepts. Given both --force and
        // --keep-overlapping, it tests the latter first: records that share words are copied, and
        // --force then only lets the squeeze go on without the unreadable ones.
        return R"(Usage: rbxmnt squeeze FILE [--force] [--keep-overlapping] [--wait]

Rewrites the file with its active records only, each with its version,
program name, dates, tag, headers and data unchanged, into a new file of the
same size class and table kind that replaces the old one. A file left open
under a lock becomes usable again. When some records cannot be read, or
share words with another record, the file is left as it was.

  --force             keep the records that can be read and do not share
                      words; drop the others
  --keep-overlapping  copy the records that share words as they stand
  --wait              wait while another program has the file open,
                      instead of refusing it
)";
    }
    // Every text above has content, so an empty result is enough for a caller to tell an unknown
    // name from a known one.
    return {};
}

}  // namespace kavri::rbxmnt
