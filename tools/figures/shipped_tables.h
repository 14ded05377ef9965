// The illustrative table file shipped in data/, known by its SHA-256 taken
// when the program is built: a run that used it is not for design use.
#pragma once

#include <string>

namespace kavri::figures {

// The digest of data/KAVRIT.DAT as built, 64 lower-case hex digits.
const char* shippedTablesSha256();

// Whether a table file's digest (as the results file gives it) is that one.
bool isShippedTables(const std::string& sha256);

}  // namespace kavri::figures
