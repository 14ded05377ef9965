// The parts of the file check beyond the walk of the bins and the records
// (file_contents.h): hash codes, counters and the use of the file's words.
#pragma once

#include "dbstore/library_state.h"
#include "rbxmnt/file_contents.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

// Every entry carries the hash code of its pathname and of its chain.
void checkEntryHashes(LibraryState& lib, const FileContents& contents, Findings& findings);

// Records, hash codes in use, bins in use, overflow bins and the longest
// chain met, against the bins.
void checkCounters(const FileImage& image, const FileContents& contents, Findings& findings);

// No two parts of the file share a word, and the words no record, bin or
// table uses are the inactive words (and the padding before later blocks
// of bins).
void checkSpace(const FileImage& image, const FileContents& contents, Findings& findings);

}  // namespace kavri::rbxmnt
