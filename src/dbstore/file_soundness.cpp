/*
 * Compares the permanent section held in the table with what is possible and with the file's real
 * length, and returns the first problem found as text. The tag and the section's words are checked
 * first; the length comes last, because bytesNeeded works from a size that has already passed its
 * check.
 */
#include "dbstore/file_soundness.h"

#include <string>

#include "dbstore/constants.h"
#include "dbstore/dbstore.h"
#include "dbstore/file_open.h"

namespace kavri::soundness {

namespace {

// Bytes a file of this file size (next free word) has at least: every record
// up to the one of the last word used, the last one 508 bytes long below the
// large offset.
int64_t bytesNeeded(int32_t fileSize) {
    const int64_t record = lastRecordOf(fileSize);
    // When the last used word lies in record 3, start is two slots, and the length of the third
    // record is added to it.
    const int64_t start = (record - 1) * kSlotBytes;
    return start + (start >= kLargeOffset ? kSlotBytes : kRecordBytes);
}

std::string impossible(int word, int32_t value) {
    return "its first record holds an impossible value (word " + std::to_string(word) + ": " +
           std::to_string(value) + ")";
}

}  // namespace

std::string problemForWriting(LibraryState& lib, Ifltab IFLTAB) {
    if (!file_open::hasFileTag(lib, IFLTAB)) return "its first record has no database file tag";
    const int32_t size = permWord(IFLTAB, perm::kFileSize);
    // Tested before the range checks so that the marker is not judged as a size; the length check
    // is skipped too.
    if (size == kLockedSizeMarker) return {};  // opened for reading only
    const int32_t hsize = permWord(IFLTAB, perm::kHsize);
    const int32_t ktable = permWord(IFLTAB, perm::kKtable);
    const int32_t nbsize = permWord(IFLTAB, perm::kNbsize);
    const int32_t firstBin = permWord(IFLTAB, perm::kFirstBin);
    const int32_t sizeClass = permWord(IFLTAB, perm::kSizeClass);
    if (size <= kPermWords) return impossible(perm::kFileSize, size);
    if (permWord(IFLTAB, perm::kRecordCount) < 0) {
        return impossible(perm::kRecordCount, permWord(IFLTAB, perm::kRecordCount));
    }
    if (sizeClass < 1 || sizeClass > kSizeClassCount)
        return impossible(perm::kSizeClass, sizeClass);
    if (hsize < 1) return impossible(perm::kHsize, hsize);
    if (ktable != kDynamicTable && ktable != kStableTable) return impossible(perm::kKtable, ktable);
    if (nbsize < 1 || nbsize > kRecordWords) return impossible(perm::kNbsize, nbsize);
    // The first bin lies after the permanent section and before the next free word: with 69
    // permanent words, a first bin at 70 needs a size of at least 71.
    if (firstBin <= kPermWords || firstBin >= size) return impossible(perm::kFirstBin, firstBin);
    int32_t end = 0;
    if (lib.handles.DOSSEK(iflWord(IFLTAB, ifl::kHandle), FileHandles::kFromEnd, 0, end) != 0) {
        return "its size cannot be read";
    }
    const int64_t needed = bytesNeeded(size);
    // Only a shorter file is refused; bytes beyond the needed length are accepted.
    if (end < needed) {
        return "it is " + std::to_string(end) + " bytes long, short of the " +
               std::to_string(needed) + " bytes its first record counts (the file was cut short)";
    }
    return {};
}

}  // namespace kavri::soundness
