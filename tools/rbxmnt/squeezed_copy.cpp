/*
 * Writes the active records of an old file into a new one through the library, then proves the
 * result by reading it back. writeSqueezedCopy sets the new file's properties, opens it, carries
 * over the file-wide fields, copies the records and writes the permanent section last. compareCopy
 * takes images of both files and checks structure, record count, each record and the file-wide
 * fields in turn, returning the first difference as text. Both work from the same FileContents, so
 * records left out of it are neither copied nor missed.
 */
#include "rbxmnt/squeezed_copy.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt/defaults_table.h"
#include "rbxmnt/file_check.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/record_copy.h"

namespace kavri::rbxmnt {

namespace {

// The old file's tag counter and tag scheme, and its table of compression
// defaults (when it has a readable one) appended after the first block of
// bins.
void carryFileFields(LibraryState& lib, Table& table, const FileImage& source,
                     const FileLayout& layout) {
    permWord(table, perm::kTagCounter) = permanent(source, perm::kTagCounter);
    for (int w = perm::kTagScheme; w < perm::kTagScheme + 2 * perm::kTagSchemePairs; ++w) {
        permWord(table, w) = permanent(source, w);
    }
    std::string fault;
    const auto defaults = readDefaultsTable(source, layout, fault);
    // Without a readable table the new file keeps the compression fields it was opened with;
    // compareCopy then expects length 0.
    if (!defaults) return;
    const int32_t length = defaults->length;
    std::vector<int32_t> words = source.words(defaults->address, length);
    // A reference into the permanent section, serving as both the write address and the end of the
    // file. With a file size of 2000 and a table of 120 words, the table goes to address 2000,
    // kCompressionArea becomes 2000 and the file size 2120. The area must be set before the size
    // is advanced, or it would point behind the table.
    int32_t& fileSize = permWord(table, perm::kFileSize);
    ZPTREC(lib, table, words, length, fileSize, false);
    permWord(table, perm::kCompressionArea) = fileSize;
    permWord(table, perm::kCompressionAreaLength) = length;
    fileSize += length;
}

bool sameFields(const RecordInfo& a, const RecordInfo& b) {
    return a.path == b.path && a.version == b.version && a.program == b.program &&
           a.date == b.date && a.time == b.time && a.tag == b.tag && a.dataType == b.dataType &&
           a.scheme == b.scheme && a.quality == b.quality && a.precision == b.precision &&
           a.logical == b.logical;
}

// Compares the words of the four parts as read from each image, so a part may lie at different
// addresses in the two files. Lengths come first, which spares reading parts that cannot match.
bool sameParts(const FileImage& x, const RecordInfo& a, const FileImage& y, const RecordInfo& b) {
    const std::pair<const Part*, const Part*> parts[] = {
        {&a.internalHeader, &b.internalHeader},
        {&a.compressionHeader, &b.compressionHeader},
        {&a.userHeader, &b.userHeader},
        {&a.data, &b.data}};
    for (const auto& [p, q] : parts) {
        if (p->length != q->length || partWords(x, *p) != partWords(y, *q)) return false;
    }
    return true;
}

}  // namespace

void writeSqueezedCopy(LibraryState& lib, const std::string& path, const FileImage& source,
                       const FileContents& contents) {
    const FileLayout& layout = contents.layout;
    // These settings describe the file about to be created, so they must precede openDatabase; the
    // test after it confirms that size class and table kind took effect.
    ZSET(lib, "HSIZ", "", static_cast<int16_t>(layout.sizeClass));
    ZSET(lib, "TABL", layout.dynamic() ? "DYNAMIC" : "STABLE", 0);
    ZSET(lib, "FDAT", source.text(perm::kCreationDate, kDateChars), 0);
    Table table{};
    openDatabase(lib, table, path, false);
    if (permWord(table, perm::kSizeClass) != layout.sizeClass ||
        permWord(table, perm::kKtable) != layout.ktable) {
        throw std::logic_error("the new file has another size class or table kind");
    }
    ZMULTU(lib, table, true);
    // Comes before the records because the defaults table is placed at the current end of the
    // file, which is still the end of the first block of bins.
    carryFileFields(lib, table, source, layout);
    for (const RecordInfo& r : contents.records) {
        copyRecord(lib, table, source, r);
    }
    // carryFileFields changed the permanent section in memory; this writes all of it at address 1,
    // before the file is closed.
    ZPTREC(lib, table, permSection(table), kPermWords, 1, true);
    ZMULTU(lib, table, false);
    ZCLOSE(lib, table);
}

std::string compareCopy(LibraryState& lib, const FileImage& copy, const FileImage& source,
                        const FileContents& contents, std::size_t inRecordProblems) {
    const CheckResult check = checkFile(lib, copy);
    // The count of problems inside records must match exactly: if the old records had 2, a copy
    // with 1 fails as well as one with 3, since a record copied unchanged keeps its problems.
    if (check.findings.structural() > 0 || check.findings.inRecords() != inRecordProblems) {
        return "the new file does not check as expected: " + check.findings.first();
    }
    Findings findings;
    const std::optional<FileContents> copied = readContents(copy, findings);
    // Equal counts, with each path looked up below, also rule out extras: when A, B and C are all
    // found among three records, there is no room for a fourth.
    if (!copied || copied->records.size() != contents.records.size()) {
        return "the new file holds " +
               num(copied ? static_cast<int64_t>(copied->records.size()) : 0) +
               " records instead of " + num(static_cast<int64_t>(contents.records.size()));
    }
    // Looked up by path, so the order of the records in the two files does not matter. The
    // pointers refer into copied->records, which must stay unchanged while the map is used.
    std::map<std::string, const RecordInfo*> byPath;
    for (const RecordInfo& r : copied->records) byPath[r.path] = &r;
    for (const RecordInfo& r : contents.records) {
        const auto it = byPath.find(r.path);
        if (it == byPath.end() || !sameFields(r, *it->second) ||
            !sameParts(source, r, copy, *it->second)) {
            return r.path + " differs in the new file";
        }
    }
    for (int w = perm::kTagScheme; w < perm::kTagScheme + 2 * perm::kTagSchemePairs; ++w) {
        if (permanent(copy, w) != permanent(source, w)) {
            return "the tag scheme differs in the new file";
        }
    }
    std::string fault;
    const auto defaults = readDefaultsTable(source, contents.layout, fault);
    const int32_t tableLength = defaults ? defaults->length : 0;
    if (permanent(copy, perm::kTagCounter) != permanent(source, perm::kTagCounter) ||
        permanent(copy, perm::kCompressionAreaLength) != tableLength) {
        return "the tag counter or the compression defaults differ in the new file";
    }
    return {};
}

}  // namespace kavri::rbxmnt
