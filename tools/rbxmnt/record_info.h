// A record's information block read from the disk and checked against the
// bin entry that points to it: its flag, status and pathname, its fields
// against the entry's, and its four parts laid out after it inside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rbxmnt/bin_walk.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/file_layout.h"
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

struct Part {
    int64_t address = 0;
    int32_t length = 0;
};

struct RecordInfo {
    std::string path;
    int64_t infoAddress = 0;
    int32_t npp = 0;  // the pathname's length in words
    int32_t status = 0;
    int32_t version = 0;
    std::string program;  // 6 characters
    std::string date;     // 7 characters
    std::string time;     // 8 characters
    std::string tag;      // 8 characters
    int32_t dataType = 0;
    int32_t scheme = 0;
    int32_t quality = 0;
    int32_t precision = 0;
    int32_t logical = 0;
    Part internalHeader;
    Part compressionHeader;
    Part userHeader;
    Part data;

    int64_t blockEnd() const;  // one past the information block
};

// The block of the entry, or nullopt when there is no usable one: no block
// at that address, a block of another pathname, or parts outside the file.
std::optional<RecordInfo> readRecordInfo(const FileImage& image, const FileLayout& layout,
                                         const BinEntry& entry, Findings& findings);

}  // namespace kavri::rbxmnt
