// Every record of a file, read from the disk: the layout, the walk of the
// bins and the information block of every entry. The active records are
// those a lookup finds; their parts can be read word for word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rbxmnt/bin_walk.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/file_layout.h"
#include "rbxmnt/findings.h"
#include "rbxmnt/record_info.h"

namespace kavri::rbxmnt {

struct FileContents {
    FileLayout layout;
    BinWalk walk;
    std::vector<RecordInfo> records;   // active ones, in walk order
    std::vector<RecordInfo> inactive;  // deleted or superseded ones with a usable block
    int32_t unreadable = 0;            // active entries without a usable information block
    int32_t duplicates = 0;            // active entries of a pathname met before

    // Some active record could not be read, or a chain could not be followed.
    bool recordsLost() const { return unreadable > 0 || duplicates > 0 || walk.incomplete; }
};

// The finding of an active entry of a pathname met before.
std::string secondEntry(const BinEntry& entry);

// nullopt when the permanent section cannot be walked.
std::optional<FileContents> readContents(const FileImage& image, Findings& findings);

// The words of a part.
std::vector<int32_t> partWords(const FileImage& image, const Part& part);

}  // namespace kavri::rbxmnt
