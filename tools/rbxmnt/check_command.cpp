// rbxmnt check FILE: every problem of the file on standard output, then a
// summary; exit status 1 when there is any.
#include <ostream>

#include "dbstore/library_state.h"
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
    const NamedImage file = readNamedFile(a.positionals()[0], io.err);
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
    io.out << file.path << ": " << result.records
           << (result.records == 1 ? " record, " : " records, ");
    if (findings.empty()) {
        io.out << "no problems found\n";
        return kExitSuccess;
    }
    io.out << findings.count() << (findings.count() == 1 ? " problem" : " problems") << " found\n";
    return kExitFailure;
}

}  // namespace kavri::rbxmnt
