// Writing the squeezed copy of a file: a new file of the same size class
// and table kind, with the creation date, tag counter, tag scheme and table
// of compression defaults of the old one and its active records in the
// order of their chains; and comparing the copy with what it copies.
#pragma once

#include <string>

#include "dbstore/library_state.h"
#include "rbxmnt/file_contents.h"
#include "rbxmnt/file_image.h"

namespace kavri::rbxmnt {

// Creates the file at path (which must not exist) through the library.
void writeSqueezedCopy(LibraryState& lib, const std::string& path, const FileImage& source,
                       const FileContents& contents);

// Empty when the copy holds every record of the contents with the same
// fields, headers and data and nothing else, and its structure checks
// clean, leaving only the problems the records had of their own
// (inRecordProblems); else what differs.
std::string compareCopy(LibraryState& lib, const FileImage& copy, const FileImage& source,
                        const FileContents& contents, std::size_t inRecordProblems);

}  // namespace kavri::rbxmnt
