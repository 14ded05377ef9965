/*
 * Gathers a file's contents in one pass: the layout, then the walk of the bins that relies on it,
 * then the information block of each entry met. Entries are sorted into active, inactive,
 * unreadable and duplicate ones, and problems go to the findings on the way.
 */
#include "rbxmnt/file_contents.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "dbstore/bin_entry.h"

namespace kavri::rbxmnt {

std::string secondEntry(const BinEntry& entry) {
    return entry.path + ": a second active entry of the pathname (bin " +
           std::to_string(entry.bin) + " word " + std::to_string(entry.position) + ")";
}

std::optional<FileContents> readContents(const FileImage& image, Findings& findings) {
    std::optional<FileLayout> layout = readLayout(image, findings);
    if (!layout) {
        return std::nullopt;
    }
    FileContents contents;
    contents.layout = std::move(*layout);
    contents.walk = walkBins(image, contents.layout, findings);
    // Views of the walk's pathnames, which stay where they are.
    std::unordered_set<std::string_view> seen;
    seen.reserve(contents.walk.entries.size());
    for (const BinEntry& entry : contents.walk.entries) {
        std::optional<RecordInfo> r = readRecordInfo(image, contents.layout, entry, findings);
        // Inactive entries never reach the duplicate test, so a deleted record may share its
        // pathname with an active one.
        if (entry.status != bin::kActive) {
            if (r) contents.inactive.push_back(std::move(*r));
            continue;
        }
        // Left before the pathname is noted, so a later readable entry of the same pathname still
        // counts as the first.
        if (!r) {
            ++contents.unreadable;
            continue;
        }
        if (!seen.insert(entry.path).second) {
            findings.add(secondEntry(entry));
            ++contents.duplicates;
            continue;
        }
        contents.records.push_back(std::move(*r));
    }
    return contents;
}

std::vector<int32_t> partWords(const FileImage& image, const Part& part) {
    return image.words(part.address, part.length);
}

}  // namespace kavri::rbxmnt
