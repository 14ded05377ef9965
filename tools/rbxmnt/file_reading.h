// Reading a database file named on the command line from the disk, under
// the shared locks of a reader (locked_file.h), which end once it is read.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "rbxmnt/file_image.h"
#include "rbxmnt/locked_file.h"

namespace kavri::rbxmnt {

struct NamedImage {
    std::string path;  // as the library resolves the name
    FileImage image;
};

// Throws CommandError when there is no such file or it cannot be read.
// The unfinished store of a program that stopped is undone first; where it
// cannot be, the file is refused, or, with left given, read as it lies and
// what was found told there.
NamedImage readNamedFile(std::string_view name, std::ostream& err, LeftJournal* left = nullptr);

// The name resolved; throws CommandError when there is no such file.
std::string existingFile(std::string_view name);

// Text of a file's field for the user: characters outside the printable
// ASCII range become "?", trailing blanks are removed.
std::string shown(std::string_view text);

}  // namespace kavri::rbxmnt
