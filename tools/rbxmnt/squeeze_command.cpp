// rbxmnt squeeze FILE [--force] [--keep-overlapping] [--wait]: rewrites the
// file with its active records only, into a temporary file that replaces
// the old one when it checks clean and holds every record as the old one
// had it. No other program may have the file open meanwhile.
#include <ostream>
#include <set>

#include "common/stop.h"
#include "platform/held_signals.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_check.h"
#include "rbxmnt/file_reading.h"
#include "rbxmnt/file_regions.h"
#include "rbxmnt/library_session.h"
#include "rbxmnt/locked_file.h"
#include "rbxmnt/safe_replace.h"
#include "rbxmnt/squeeze_temporary.h"
#include "rbxmnt/squeezed_copy.h"

namespace kavri::rbxmnt {

namespace {

void listFindings(std::ostream& err, const std::string& path, const Findings& findings) {
    for (const std::string& line : findings.lines()) {
        err << "rbxmnt: " << path << ": " << line << '\n';
    }
}

// The file, locked against every other user until it is replaced.
LockedFile lockForSqueeze(const std::string& name, bool wait, std::ostream& err) {
    const std::string path = existingFile(name);
    try {
        return LockedFile(path, LockedFile::Use::replace, wait, err);
    } catch (const FileInUse& e) {
        throw CommandError(std::string(e.what()) +
                           ", so it is left as it was (squeeze --wait waits until it is free)");
    }
}

// Records whose words another record or a part of the file also claims
// hold values that another write may have overwritten: they are listed, and
// dropped unless they are to be kept; without --force or --keep-overlapping
// the file is left as it was. Returns the records to copy.
FileContents withoutOverlapping(const FileImage& image, const FileContents& contents,
                                const Arguments& a, const std::string& path, Findings& findings,
                                std::ostream& err) {
    const std::set<int64_t> overlapping = overlappingRecords(image, contents);
    if (overlapping.empty()) return contents;
    for (const int64_t k : overlapping) {
        err << "rbxmnt: " << path << ": " << contents.records[static_cast<std::size_t>(k)].path
            << ": its words are also claimed by another part of the file\n";
    }
    const std::string count = num(static_cast<int64_t>(overlapping.size()));
    if (a.has("keep-overlapping")) {
        err << "rbxmnt: " << path << ": " << count
            << " records whose words overlap are copied as they stand; their values may be wrong\n";
        return contents;
    }
    if (!a.has("force")) {
        throw CommandError(path + ": " + count +
                           " records share words with other parts of the file; the file is left "
                           "as it was (squeeze --force drops them, --keep-overlapping keeps them)");
    }
    err << "rbxmnt: " << path << ": " << count << " records whose words overlap are dropped\n";
    FileContents kept = contents;
    kept.records.clear();
    for (std::size_t k = 0; k < contents.records.size(); ++k) {
        if (overlapping.count(static_cast<int64_t>(k)) == 0) {
            kept.records.push_back(contents.records[k]);
        } else {
            findings.dropRecord(contents.records[k].path);
        }
    }
    return kept;
}

// A signal kept while the copy was made stops the squeeze before the rename.
void stopIfSignalled(const std::string& path) {
    if (const int signal = held_signals::take()) {
        throw SignalStop(signal,
                         path + ": squeeze stopped by " + std::string(held_signals::name(signal)) +
                             "; the file is left as it was",
                         true);
    }
}

// Holds signals from the start of the copy to the rename.
class SignalHold {
  public:
    SignalHold() { held_signals::beginHold(); }
    ~SignalHold() { end(); }
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
    void end() {
        if (open_) held_signals::endHold();
        open_ = false;
    }

  private:
    bool open_ = true;
};

}  // namespace

int runSqueeze(const Args& args, Streams& io) {
    const Arguments a(args, {{"force", 0}, {"keep-overlapping", 0}, {"wait", 0}});
    a.expectPositionals({"FILE"});
    const LockedFile locked = lockForSqueeze(a.positionals()[0], a.has("wait"), io.err);
    const std::string& path = locked.path();
    // A store cut short was rolled back by the lock (squeezed first, its
    // half would be kept).
    for (const std::string& stale : removeStaleTemporaries(path)) {
        io.err << "rbxmnt: removed " << stale << ", left by a squeeze that was stopped\n";
    }
    const FileImage image = locked.image();
    Findings findings;
    std::optional<FileContents> contents;
    {
        LibrarySession session(io.err, io.messageLevel);
        LibraryState& lib = session.lib;
        contents = readContents(image, findings);
        // All that is wrong with the file, for the report.
        if (contents) findings = checkFile(lib, image).findings;
    }
    if (!contents) {
        throw CommandError(path + ": cannot be squeezed: " + findings.first());
    }
    listFindings(io.err, path, findings);
    if (contents->recordsLost() && !a.has("force")) {
        throw CommandError(path +
                           ": some records cannot be read; the file is left as it was "
                           "(squeeze --force keeps only the records that can be read)");
    }
    const FileContents copied = withoutOverlapping(image, *contents, a, path, findings, io.err);

    SignalHold hold;
    {
        SqueezeTemporary temporary(path);
        {
            LibrarySession session(io.err, io.messageLevel);
            LibraryState& lib = session.lib;
            writeSqueezedCopy(lib, temporary.path(), image, copied);
        }
        stopIfSignalled(path);
        std::string error;
        const std::optional<FileImage> copy = FileImage::load(temporary.path(), error);
        if (!copy) throw CommandError(temporary.path() + ": " + error);
        std::string difference;
        {
            LibrarySession session(io.err, io.messageLevel);
            LibraryState& lib = session.lib;
            difference = compareCopy(lib, *copy, image, copied, findings.inRecords());
        }
        if (!difference.empty()) {
            throw CommandError(path + ": the file is left as it was, because " + difference);
        }
        stopIfSignalled(path);
        replaceDurably(temporary.path(), path);
        temporary.renamed();
    }
    hold.end();
    if (findings.structural() > 0) {
        io.err << "rbxmnt: " << path << ": the squeezed file has a sound structure\n";
    }
    if (findings.inRecords() > 0) {
        io.err << "rbxmnt: " << path
               << ": records with problems of their own are copied as they stand\n";
    }
    if (const int signal = held_signals::take()) {
        throw SignalStop(
            signal, path + ": squeezed, then stopped by " + std::string(held_signals::name(signal)),
            false);
    }
    return kExitSuccess;
}

}  // namespace kavri::rbxmnt
