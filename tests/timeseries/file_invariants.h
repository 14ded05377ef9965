// A database file walked from the disk, independently of the library: the
// permanent section, the hash table, the chains of bins and their entries,
// and every record's information block and parts. Every broken rule of the
// layout is reported as a line of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store_fixture.h"

namespace kavri::test {

struct RecordInfo {
    std::string path;
    int32_t info = 0;  // address of the information block
    int32_t version = 0;
    int32_t dataType = 0;
    int32_t scheme = 0;
    int32_t quality = 0;
    int32_t logical = 0;
    int32_t ihead = 0, nihead = 0;
    int32_t chead = 0, nchead = 0;
    int32_t uhead = 0, nuhead = 0;
    int32_t data = 0, ndata = 0;
};

struct FileCheck {
    std::vector<RecordInfo> records;
    std::vector<std::string> problems;
};

// Walks the file. Records of regular time series are also checked against
// their pathname: D part a block start, logical count the length of the
// block of the E part's interval, five internal-header words, data words
// matching the count (uncompressed) or a compression header (compressed).
FileCheck checkFile(const FileWords& file);

}  // namespace kavri::test
