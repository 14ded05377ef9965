// The parts of a file that claim its words: the permanent section, the
// hash table, the blocks of bins, the table of compression defaults, and
// every part of every active record.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rbxmnt/file_contents.h"
#include "rbxmnt/file_image.h"

namespace kavri::rbxmnt {

struct Region {
    int64_t first = 0;
    int64_t end = 0;      // one past its last word
    std::string what;     // for the file's own parts; a record's part is named by its pathname
    int64_t record = -1;  // its index in the contents' records; -1 for the file's own parts
};

// What the region is: the file's part, or the pathname of the record.
std::string_view regionName(const Region& region, const FileContents& contents);

// In address order.
std::vector<Region> regionsOf(const FileImage& image, const FileContents& contents);

// The records (indices in the contents' records) whose words another
// record or a part of the file also claims.
std::set<int64_t> overlappingRecords(const FileImage& image, const FileContents& contents);

}  // namespace kavri::rbxmnt
