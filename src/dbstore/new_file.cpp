// Laying out a new database file: permanent section, hash table (dynamic
// files) and the first block of bins, by the size class chosen by ZFSIZE.
#include <algorithm>
#include <array>
#include <string_view>

#include "dbstore/dbstore.h"
#include "dbstore/file_open.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/word_text.h"

namespace kavri::file_open {

// Rounds a 1-based word address up to the first word of a physical record. With 127-word records,
// 1 and 128 stay as they are, while 70 becomes (69 / 127 + 1) * 127 + 1 = 128.
int64_t recordBoundary(int64_t a) {
    if ((a - 1) % kRecordWords == 0) {
        return a;
    }
    return ((a - 1) / kRecordWords + 1) * kRecordWords + 1;
}

namespace {

// The file tag ZINIT set, as the first word of a file holds it.
std::string_view fileTagWord(const LibraryState& lib) {
    // The view points into lib.fileTag, so it holds only as long as that text is left unchanged.
    return std::string_view(lib.fileTag).substr(0, kCharsPerWord);
}

}  // namespace

std::string fileVersion(LibraryState& lib, Ifltab IFLTAB) {
    return words::getText(lib, permSection(IFLTAB), perm::kVersion, kCharsPerWord);
}

// Compares with the tag now set in lib, not with a constant, so the same file can pass or fail
// depending on that setting.
bool hasFileTag(LibraryState& lib, Ifltab IFLTAB) {
    return words::getText(lib, permSection(IFLTAB), perm::kFileTag, kCharsPerWord) ==
           fileTagWord(lib);
}

// Only writes messages, without the message level test layOutNewFile makes. It returns no status,
// so refusing the file is up to the caller.
void writeIncompatibleVersion(LibraryState& lib, const std::string& version) {
    writeBlankLines(lib, 2);
    writeMessage(lib, " ***** RBX: Incompatiable RBX Software Versions *****");
    writeMessage(lib, " The File Specified is Version " + version);
    writeMessage(lib, " This Software is Version " + std::string(kVersionText));
    writeMessage(
        lib, " These Versions are Incompatiable - Please Update Your RBX File, or this Program");
    writeBlankLines(lib, 2);
}

namespace {

// Fills count words from address with zeros.
void zeroWords(LibraryState& lib, Ifltab IFLTAB, int64_t count, int32_t address) {
    // The count itself travels in a one-word buffer, and -1 stands where a length would, so no
    // buffer of count zeros is needed.
    std::array<int32_t, 1> n = {static_cast<int32_t>(count)};
    ZPTREC(lib, IFLTAB, n, -1, address, false);
}

}  // namespace

void layOutNewFile(LibraryState& lib, Ifltab IFLTAB, const std::string& name, int32_t unit) {
    PendingSettings& settings = lib.LIBSET;
    const std::span<int32_t> section = permSection(IFLTAB);
    // Words not set below start at zero. The first write of the section relies on this for its
    // file size of 0.
    std::fill(section.begin(), section.end(), 0);
    words::putText(section, perm::kFileTag, fileTagWord(lib), kCharsPerWord);
    words::putText(section, perm::kVersion, kVersionText, kCharsPerWord);
    iflWord(IFLTAB, ifl::kMxrec) = 0;

    words::putText(section, perm::kCreationDate,
                   settings.creationDateSet ? settings.creationDate : settings.dateText,
                   kDateChars);
    // A creation date that was set serves one file only; the next new file gets the current date
    // again.
    settings.creationDateSet = false;
    words::putText(section, perm::kWriteDate, settings.dateText, kDateChars);
    words::putText(section, perm::kWriteTime, settings.timeText, kTimeChars);

    // Has to run after the fill, which would wipe its results, and before the sizes are read back
    // here.
    ZFSIZE(lib, IFLTAB);
    const int64_t hsize = permWord(IFLTAB, perm::kHsize);
    const int64_t nbsize = permWord(IFLTAB, perm::kNbsize);
    const int64_t perBlock = permWord(IFLTAB, perm::kBinsPerBlock);
    const bool dynamic = permWord(IFLTAB, perm::kKtable) == kDynamicTable;
    // Hash codes 1..hsize take words 70..69 + hsize, so the bins start at the next record boundary
    // after them. With hsize 200 that is 270 rounded up to 382; without a hash table it is 70
    // rounded up to 128.
    const int64_t firstBin = recordBoundary(perm::kHashTableBase + 1 + (dynamic ? hsize : 0));
    int64_t fileSize = 0;
    if (dynamic) {
        permWord(IFLTAB, perm::kBinsRemaining) = static_cast<int32_t>(perBlock);
        permWord(IFLTAB, perm::kNextBin) = static_cast<int32_t>(firstBin);
        fileSize = firstBin + perBlock * nbsize;
    } else {
        // A stable table has a bin for each hash code from the start, so none remain to hand out
        // and kNextBin names the last one. With firstBin 128, hsize 10 and 112 words per bin, that
        // is 128 + 9 * 112 = 1136, and the file size is 1248.
        permWord(IFLTAB, perm::kBinsRemaining) = 0;
        permWord(IFLTAB, perm::kNextBin) = static_cast<int32_t>(firstBin + (hsize - 1) * nbsize);
        fileSize = firstBin + hsize * nbsize;
    }
    permWord(IFLTAB, perm::kFirstBin) = static_cast<int32_t>(firstBin);
    permWord(IFLTAB, perm::kReserved45) = kPermWord45Value;
    for (int w = perm::kReserved46; w <= perm::kReserved50; ++w) {
        permWord(IFLTAB, w) = kPermWords46To50Value;
    }

    // First with file size 0: a layout cut short is laid out again.
    iflWord(IFLTAB, ifl::kEndWritten) = 0;
    ZPTREC(lib, IFLTAB, section, kPermWords, 1, true);
    ZBDUMP(lib, IFLTAB, 1);

    permWord(IFLTAB, perm::kFileSize) = static_cast<int32_t>(fileSize);
    if (dynamic) {
        zeroWords(lib, IFLTAB, hsize, perm::kHashTableBase + 1);
    }
    // Covers exactly the words from firstBin up to the one before fileSize, in both layouts.
    zeroWords(lib, IFLTAB, nbsize * (dynamic ? perBlock : hsize), static_cast<int32_t>(firstBin));

    iflWord(IFLTAB, ifl::kStampPending) = 0;  // today's date is already stamped
    // The section goes out again with its real file size only after the hash table and bins have
    // been zeroed.
    ZPTREC(lib, IFLTAB, section, kPermWords, 1, true);
    ZBDUMP(lib, IFLTAB, 1);
    if (messageAt(lib, msg::kErrors)) {
        writeMessage(lib, "-----RBX---ZOPEN:  New File Opened,  File: " + name);
        writeMessage(lib, "                   Unit:" + fmtInt(unit, 4) +
                              ";  RBX Version: " + std::string(kVersionText));
    }
}

}  // namespace kavri::file_open
