// rbxmnt check FILE: every problem of the file on standard output, then a
// summary; exit status 1 when there is any.
#include <ostream>

#include "dbstore/library_state.h"
#include "platform/rollback_journal.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_check.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/library_session.h"

namespace kavri::rbxmnt {

int runCheck(const Args& args, Streams& io) {
    const Arguments a(args, {});
    a.expectPositionals({"FILE"});
    // A journal that cannot be undone here is reported, and the file
    // checked as it lies.
    LeftJournal left;
    const NamedImage file = readNamedFile(a.positionals()[0], io.err, &left);
    CheckResult result;
    {
        // Hash codes and compression headers are the library's.
        LibrarySession session(io.err, io.messageLevel);
        LibraryState& lib = session.lib;
        result = checkFile(lib, file.image);
    }
    const Findings& findings = result.findings;
    for (const std::string& line : findings.lines()) {
        io.out << file.path << ": " << line << '\n';
    }
    if (findings.count() > findings.lines().size()) {
        io.out << file.path << ": ... and " << findings.count() - findings.lines().size()
               << " more problems\n";
    }
    // A store cut short leaves its journal: undone before the check, or
    // the file checked as it lies.
    const bool journal = left.found != LeftJournal::Found::none;
    if (journal) {
        io.out << file.path << ": the journal of an unfinished store lay beside the file ("
               << journalPathOf(file.path) << "); "
               << (left.found == LeftJournal::Found::undone
                       ? std::string("it was rolled back before the check")
                       : "it could not be rolled back (" + left.reason +
                             "); the file is checked as it lies")
               << '\n';
    }
    const std::size_t problems = findings.count() + (journal ? 1 : 0);
    io.out << file.path << ": " << result.records
           << (result.records == 1 ? " record, " : " records, ");
    if (problems == 0) {
        io.out << "no problems found\n";
        return kExitSuccess;
    }
    io.out << problems << (problems == 1 ? " problem" : " problems") << " found\n";
    return kExitFailure;
}

}  // namespace kavri::rbxmnt
