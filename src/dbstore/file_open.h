// The parts of ZOPEN that lay out a new file and check an existing one.
#pragma once

#include <cstdint>
#include <string>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::file_open {

// Address a (1-based) moved up to word 1 of the next record, unless it is
// already word 1 of a record.
int64_t recordBoundary(int64_t a);

// Builds the permanent section of a new file from the pending settings and
// writes it, the hash table and the first block of bins: first with file
// size 0, then with the true size, so that an interrupted layout leaves a
// file that the next open lays out again.
void layOutNewFile(LibraryState& lib, Ifltab IFLTAB, const std::string& name, int32_t unit);

// The version text of the permanent section held in the table.
std::string fileVersion(LibraryState& lib, Ifltab IFLTAB);

// True when permanent word 1 holds the file tag.
bool hasFileTag(LibraryState& lib, Ifltab IFLTAB);

// The message for a file whose version differs from this library's.
void writeIncompatibleVersion(LibraryState& lib, const std::string& version);

}  // namespace kavri::file_open
