// What the crash and sharing tests ask of a database file and of the lines
// a writer printed: rbxmnt check's verdict, a series as rbxmnt prints it,
// and the stores the writer reported as returned.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "crash_plan.h"
#include "dbstore/library_state.h"

namespace kavri::test {

struct CheckOutcome {
    int status = -1;
    std::vector<std::string> problems;  // every line but the summary
};

// rbxmnt check of the file, in this process (the library state is reset
// after).
CheckOutcome rbxmntCheck(const std::filesystem::path& file);

// rbxmnt print of the series pathname: "status N" on a line, then what it
// printed (the library state is reset after).
std::string rbxmntPrint(const std::filesystem::path& file, const std::string& pathname);

// The stores a crash writer reported as returned ("stored <n> <gen>"), in
// order.
std::vector<crash::Store> reportedStores(const std::vector<std::string>& lines);

}  // namespace kavri::test
