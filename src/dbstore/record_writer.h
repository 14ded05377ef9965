// What ZNWRIT and ZOWRIT share: the start of a request, their traces, the placing of a record's
// four parts, the stamps of a write, and the one-shot settings they consume.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::writer {

// The lengths of a record's four parts.
struct PartLengths {
    int32_t nihead = 0;
    int32_t nchead = 0;
    int32_t nuhead = 0;
    int32_t ndata = 0;

    int64_t total() const { return int64_t{nihead} + nchead + nuhead + ndata; }
};

// The start of a write request. Refuses a pathname length outside 1..80,
// negative lengths, and a record longer than any file can hold (program
// errors); a file size or a number of bins per block that leaves no room for
// the record within the 32-bit address range is a damaged file (ZDAMAG, code
// 100, with the routine's name). Then the entry trace (level 12), the lookup
// set for the pathname's length in words (NPP) and the file's bin size, and
// the end written set to the file size. Returns the pathname as NPATH
// characters.
std::string beginRequest(LibraryState& lib, Ifltab IFLTAB, std::string_view routine,
                         std::string_view CPATH, int32_t NPATH, const PartLengths& parts);

// Adds 1 to a counter of the permanent section; a damaged counter already
// at the largest word stays there.
void countUp(int32_t& counter);

// "-----RBX---Debug: EXIT <routine>" (level 12).
void traceExit(LibraryState& lib, std::string_view routine);
// A step line at level 14.
void traceStep(LibraryState& lib, const char* line);

// Places the parts one after the other from address start into the block
// (addresses and lengths); returns the address after the data.
int64_t layOutParts(std::span<int32_t> block, int npp, int64_t start, const PartLengths& parts);

// The stamps of every write: date, time, program name, data type,
// compression scheme, quality indicator and precision.
void stampWrite(LibraryState& lib, std::span<int32_t> block, int npp);

// The logical number of values to store: the pending one when above 0, else
// NDATA.
int32_t logicalCount(LibraryState& lib, int32_t ndata);

// Stamps the date and time of this opening into permanent words 10..13 if
// that is still to be done; true when it was.
bool stampOpening(LibraryState& lib, Ifltab IFLTAB);

// Back to blank tag, data type 0, no compression, no quality flags and no
// logical count.
void resetRecordSettings(LibraryState& lib);

}  // namespace kavri::writer
