// Whether a database file may be written into: its size reaches the end its
// permanent section records, and the section's own words are possible ones.
// A file cut short (a torn copy, an outside truncation) or with a damaged
// first record is never written into; reading it is left to the reader.
#pragma once

#include <string>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::soundness {

// Empty when the table's file, with the permanent section the table holds,
// may be written into; else what is wrong with it, in a few words.
std::string problemForWriting(LibraryState& lib, Ifltab IFLTAB);

}  // namespace kavri::soundness
