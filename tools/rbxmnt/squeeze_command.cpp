// rbxmnt squeeze FILE [--force]: rewrites the file with its active records
// only, into a temporary file that replaces the old one when it checks
// clean and holds every record as the old one had it.
#include <ostream>

#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_check.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/library_session.h"
#include "rbxmnt/safe_replace.h"
#include "rbxmnt/squeezed_copy.h"

namespace kavri::rbxmnt {

namespace {

void listFindings(std::ostream& err, const std::string& path, const Findings& findings) {
    for (const std::string& line : findings.lines()) {
        err << "rbxmnt: " << path << ": " << line << '\n';
    }
}

}  // namespace

int runSqueeze(const Args& args, Streams& io) {
    const Arguments a(args, {{"force", 0}});
    a.expectPositionals({"FILE"});
    const NamedImage file = readNamedFile(a.positionals()[0]);
    Findings findings;
    std::optional<FileContents> contents;
    {
        LibrarySession session(io.err, io.messageLevel);
        contents = readContents(file.image, findings);
        // All that is wrong with the file, for the report.
        if (contents) findings = checkFile(file.image).findings;
    }
    if (!contents) {
        throw CommandError(file.path + ": cannot be squeezed: " + findings.first());
    }
    listFindings(io.err, file.path, findings);
    if (contents->recordsLost() && !a.has("force")) {
        throw CommandError(file.path +
                           ": some records cannot be read; the file is left as it was "
                           "(squeeze --force keeps only the records that can be read)");
    }

    const std::string temporary = temporaryNameBeside(file.path);
    try {
        {
            LibrarySession session(io.err, io.messageLevel);
            writeSqueezedCopy(temporary, file.image, *contents);
        }
        const NamedImage copy = readNamedFile(temporary);
        std::string difference;
        {
            LibrarySession session(io.err, io.messageLevel);
            difference = compareCopy(copy.image, file.image, *contents, findings.inRecords());
        }
        if (!difference.empty()) {
            throw CommandError(file.path + ": the file is left as it was, because " + difference);
        }
        replaceDurably(temporary, file.path);
    } catch (...) {
        removeQuietly(temporary);
        throw;
    }
    if (findings.structural() > 0) {
        io.err << "rbxmnt: " << file.path << ": the squeezed file has a sound structure\n";
    }
    if (findings.inRecords() > 0) {
        io.err << "rbxmnt: " << file.path
               << ": records with problems of their own are copied as they stand\n";
    }
    return kExitSuccess;
}

}  // namespace kavri::rbxmnt
