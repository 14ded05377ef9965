/*
 * Resolves a name from the command line to an existing file, reads its image through a LockedFile
 * that lasts only for the call, and cleans field text for display.
 */
#include "rbxmnt/file_reading.h"

#include "rbxmnt/database_name.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/locked_file.h"

namespace kavri::rbxmnt {

std::string existingFile(std::string_view name) {
    const DatabaseName resolved = resolveDatabaseName(name);
    if (!resolved.exists) {
        throw CommandError(resolved.path + ": no such file");
    }
    return resolved.path;
}

NamedImage readNamedFile(std::string_view name, std::ostream& err, LeftJournal* left) {
    const LockedFile file(
        existingFile(name), LockedFile::Use::read, true, err,
        left != nullptr ? LockedFile::Unfinished::readAsItLies : LockedFile::Unfinished::refuse);
    if (left != nullptr) *left = file.leftJournal();
    return {file.path(), file.image()};
}

std::string shown(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c < ' ' || c > '~') c = '?';
    }
    // For text that is all blanks the search gives npos, and adding 1 wraps to 0, so everything is
    // erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

}  // namespace kavri::rbxmnt
