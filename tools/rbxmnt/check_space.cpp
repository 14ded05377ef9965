// The use of the file's words: the permanent section, the hash table, the
// blocks of bins, the table of compression defaults and the active records
// never share a word, and the words left over are the inactive ones.
#include <algorithm>
#include <string>
#include <vector>

#include "dbstore/constants.h"
#include "dbstore/permanent.h"
#include "rbxmnt/check_parts.h"
#include "rbxmnt/file_regions.h"

namespace kavri::rbxmnt {

void checkSpace(const FileImage& image, const FileContents& contents, Findings& findings) {
    const FileLayout& layout = contents.layout;
    const std::vector<Region> regions = regionsOf(image, contents);
    int64_t covered = 0;  // words from the first bin on that some region uses
    int64_t reach = 0;    // the end of the regions met so far
    const Region* reacher = nullptr;
    for (const Region& r : regions) {
        if (r.first < reach && reacher != nullptr) {
            findings.add(std::string(regionName(r, contents)) + " at " + num(r.first) +
                         " overlaps " + std::string(regionName(*reacher, contents)));
        }
        const int64_t from = std::max({r.first, reach, layout.firstBin});
        const int64_t to = std::min(r.end, layout.fileSize);
        covered += std::max<int64_t>(0, to - from);
        if (r.end > reach) {
            reach = r.end;
            reacher = &r;
        }
    }
    if (layout.sizeUnknown || contents.recordsLost()) {
        return;  // the words of what could not be read are not known
    }
    // A later block of bins starts on a record boundary: up to 126 words
    // before it stay unused without being inactive.
    const int64_t padding =
        int64_t{kRecordWords - 1} * static_cast<int64_t>(layout.blocks.size() - 1);
    const int64_t unused = layout.fileSize - layout.firstBin - covered;
    const int32_t inactive = permanent(image, perm::kInactiveWords);
    if (unused < inactive || unused - inactive > padding) {
        findings.add("inactive words (permanent word 7) is " + num(inactive) + ", but " +
                     num(unused) + " words after the first bin hold no record, bin or table");
    }
}

}  // namespace kavri::rbxmnt
