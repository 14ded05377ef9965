// The check of a whole file on disk against the invariants of its format:
// the permanent section, the hash table, the bins and their chains, the
// entries against their hash codes, the information blocks against their
// pathnames, headers and data inside the file, compression headers that
// decode, the table of compression defaults, the counters and the words
// accounted as inactive.
#pragma once

#include <cstdint>

#include "dbstore/library_state.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

struct CheckResult {
    Findings findings;
    int32_t records = 0;  // active records met
};

CheckResult checkFile(LibraryState& lib, const FileImage& image);

}  // namespace kavri::rbxmnt
