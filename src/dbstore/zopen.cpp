// Opening a database file: name, unit, open or create, then either the
// checks of an existing file or the layout of a new one.
#include <algorithm>
#include <cstdio>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/file_open.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/word_text.h"
#include "platform/dir_search.h"
#include "platform/dos_error.h"

namespace kavri {

namespace {

constexpr int32_t kSmallestEstimate = 100;   // words; below, the size is unknown
constexpr int32_t kUnknownSize = 9'999'999;  // file size of a file of unknown size
constexpr int32_t kAnyPlainFile = kDirAttrHidden | kDirAttrSystem;
// Opens again of a file replaced each time it was opened; after that the
// last one is used as it is.
constexpr int kMostReopens = 100;

void clearTable(Ifltab IFLTAB) {
    for (int n = 1; n <= kIfltabUsed; ++n) {
        iflWord(IFLTAB, n) = 0;
    }
}

// The end of every ZOPEN that returns: the settings it consumes are cleared.
void finish(LibraryState& lib, Ifltab IFLTAB) {
    PendingSettings& settings = lib.LIBSET;
    settings.LSZSET = false;
    settings.NSIZE = 0;
    settings.IHSIZE = 0;
    settings.CSIZE = std::string(kSizeNameChars, ' ');
    settings.stable = false;
    settings.exclusive = false;
    settings.readOnly = false;
    settings.creationDateSet = false;
    iflWord(IFLTAB, ifl::kCompressionDefaults) = 0;
    iflWord(IFLTAB, ifl::kEndWritten) = permWord(IFLTAB, perm::kFileSize);
    if (messageAt(lib, msg::kTrace)) {
        writeMessage(lib, "-----RBX---Debug; Exit ZOPEN");
    }
}

// Gives a refused file back: nothing of it stays in the pool, the handle is
// closed and the table is left zero, so that no later call can use the handle.
void refuse(LibraryState& lib, Ifltab IFLTAB, int32_t status, int32_t& ISTAT) {
    ZBDUMP(lib, IFLTAB, 1);
    lib.handles.DOSCLS(iflWord(IFLTAB, ifl::kHandle));
    clearTable(IFLTAB);
    ISTAT = status;
    finish(lib, IFLTAB);
}

// The file was left open under a lock: read only, its size estimated from
// the directory.
void openLockedFile(LibraryState& lib, Ifltab IFLTAB, const std::string& name) {
    if (messageAt(lib, msg::kErrors)) {
        writeBlankLines(lib, 1);
        writeMessage(lib, " *****RBX***ZOPEN:  File was not closed during a Locked Access");
        writeMessage(lib, " The file size is unknown;  Name: " + name);
        writeMessage(lib, " --- FILE ACCESS IS READ ONLY ---");
        writeMessage(lib, " Squeeze the file with RBXMNT to correct this condition.");
    }
    iflWord(IFLTAB, ifl::kReadOnly) = 1;
    const int32_t bytes = DIRINF(lib, name, kAnyPlainFile, " ").ISIZE;
    const int64_t words = (static_cast<int64_t>(bytes) - 1) / kCharsPerWord + 1 + 1;
    permWord(IFLTAB, perm::kFileSize) =
        words < kSmallestEstimate ? kUnknownSize : static_cast<int32_t>(words);
}

// A tagged file of file size 0 whose layout was cut short holds no record;
// one that holds records has lost its file size, and laying it out anew
// would destroy them.
bool layoutCutShort(LibraryState& lib, Ifltab IFLTAB) {
    return file_open::hasFileTag(lib, IFLTAB) && permWord(IFLTAB, perm::kRecordCount) == 0;
}

// True when the open file has no bytes at all.
bool isEmpty(LibraryState& lib, int32_t handle) {
    int32_t end = 0;
    return lib.handles.DOSSEK(handle, FileHandles::kFromEnd, 0, end) == 0 && end == 0;
}

void traceOpen(LibraryState& lib, int32_t status, int32_t unit, bool isNew, const std::string& name,
               int32_t handle) {
    writeMessage(lib, "OPEN STATUS: " + fmtInt(status, 4) + "  UNIT: " + fmtInt(unit, 4) +
                          "  New: " + fmtLogical(isNew, 1));
    writeMessage(lib, "RECORD LENGTH: " + fmtInt(kRecordBytes, 4) + " BYTES,  NAME: " + name);
    writeMessage(lib, " Handle: " + fmtInt(handle, 6));
}

void fillTable(LibraryState& lib, Ifltab IFLTAB, int32_t unit, int32_t handle,
               const std::string& name) {
    iflWord(IFLTAB, ifl::kReadOnly) = 0;
    iflWord(IFLTAB, ifl::kVersion) = kTableVersion;
    iflWord(IFLTAB, ifl::kUnit) = unit;
    iflWord(IFLTAB, ifl::kHandle) = handle;
    iflWord(IFLTAB, ifl::kOpenNumber) = ++lib.openCount;
    words::putPacked(lib, IFLTAB, ifl::kName, name, kFileNameChars);
    iflWord(IFLTAB, ifl::kStampPending) = 1;
    iflWord(IFLTAB, ifl::kNkeyFirst) = kNkey;
    iflWord(IFLTAB, ifl::kNkeyMiddle) = kNkey;
    iflWord(IFLTAB, ifl::kNkeyLast) = kNkey;
    iflWord(IFLTAB, ifl::kKlock) = 0;
    iflWord(IFLTAB, ifl::kOpenLock) = 0;
    // Nothing is known of the file yet; the read of its permanent section
    // must pass the address check.
    iflWord(IFLTAB, ifl::kMxrec) = 0;
    iflWord(IFLTAB, ifl::kEndWritten) = 0;
    permWord(IFLTAB, perm::kFileSize) = 0;
}

void reportExistingFile(LibraryState& lib, Ifltab IFLTAB, const std::string& name, int32_t unit) {
    const PendingSettings& settings = lib.LIBSET;
    if (messageAt(lib, msg::kErrors)) {
        writeMessage(lib, "-----RBX---ZOPEN:  Existing File Opened,  File: " + name);
        writeMessage(lib, "                   Unit:" + fmtInt(unit, 4) +
                              ";  RBX Version: " + file_open::fileVersion(lib, IFLTAB));
    }
    if (iflWord(IFLTAB, ifl::kReadOnly) == 1 && messageAt(lib, msg::kNotes)) {
        writeMessage(lib, "(Read Access Only)");
    }
    const bool sizeSet = settings.LSZSET || settings.IHSIZE != 0 || settings.stable;
    if (sizeSet && messageAt(lib, msg::kNotes)) {
        writeMessage(lib, "-----RBX--- Parameters Set for Existing File Ignored");
    }
}

}  // namespace

void ZOPEN(LibraryState& lib, Ifltab IFLTAB, std::string_view CNAME, int32_t& ISTAT) {
    std::string name;
    int nname = 0;
    bool exists = false;
    ZFNAME(CNAME, name, nname, exists);
    if (nname == 0) {
        writeBlankLines(lib, 1);
        writeMessage(lib, "-----RBX*** ZOPEN ERROR:  No File Name Specified!");
        writeBlankLines(lib, 1);
        ZFAULT(lib, IFLTAB, {.ICODE = fault::kNoName, .CSUB = "ZOPEN", .CMESS = "No Name"});
    }
    ISTAT = 0;
    bool isNew = !exists;
    if (messageAt(lib, msg::kTrace)) {
        writeBlankLines(lib, 1);
        writeMessage(lib, "-----RBX---Debug:  Enter ZOPEN;  Exist: " + fmtLogical(exists, 1) +
                              ";  File: " + name);
    }

    ensureLibraryInitialised(lib);
    PendingSettings& settings = lib.LIBSET;
    NOWTXT(lib, settings.dateText, settings.timeText);

    int32_t unit = 0;
    if (settings.unitSet) {
        unit = settings.unit;
        settings.unitSet = false;
    } else {
        unit = ++lib.lastAutoUnit;
    }
    if (unit < kMinUnit || unit > kMaxUnit) {
        writeBlankLines(lib, 2);
        writeMessage(lib, " ***** ILLEGAL UNIT NUMBER FOR RBX FILE:" + fmtInt(unit, 8));
        ZFAULT(lib, IFLTAB,
               {.ICODE = fault::kIllegalUnit,
                .CSUB = "ZOPEN",
                .IPARM = unit,
                .CMESS = "Illegal Unit"});
    }
    iflWord(IFLTAB, ifl::kExclusive) = settings.exclusive ? 1 : 0;
    iflWord(IFLTAB, ifl::kKmult) = kMultiUserMode;

    // A file to be read only is opened for reading: nothing is written to it.
    // A missing file is made without truncation: another run may be making
    // it at the same moment, and the write lock below decides which of them
    // lays it out. The open then holds the file in use until ZCLOSE; a file
    // that was replaced while this open waited for that (a squeeze renames
    // its copy over the file) is opened again.
    FileHandles& files = lib.handles;
    int32_t handle = 0;
    int32_t status = 0;
    for (int attempt = 0;; ++attempt) {
        status = 0;
        if (!isNew) {
            status = files.DOSOPN(
                name, settings.readOnly ? FileHandles::kReadOnly : FileHandles::kReadWrite, handle);
        }
        if (isNew || status == dos::kFileNotFound) {
            status = files.DOSOPC(name, 0, handle);
            isNew = true;
        }
        if (status != 0) break;
        file_lock::holdInUse(lib, handle, name);
        if (attempt == kMostReopens || files.namesFile(handle, name)) break;
        files.DOSCLS(handle);
        isNew = false;
    }
    if (messageAt(lib, msg::kTraceDetail)) {
        traceOpen(lib, status, unit, isNew, name, handle);
    }
    if (status != 0) {
        writeBlankLines(lib, 1);
        writeMessage(lib, " -----RBX*** ZOPEN:  Error - Unable to Open File: " + name);
        writeMessage(lib, "    Open Status:" + fmtInt(status, 6));
        writeBlankLines(lib, 1);
        clearTable(IFLTAB);
        ISTAT = status;
        finish(lib, IFLTAB);
        return;
    }

    fillTable(lib, IFLTAB, unit, handle, name);
    ZBDUMP(lib, IFLTAB, 1);

    // What the file is, decided under its write lock: shared to read an
    // existing file, exclusive to lay out a new one. An empty file is new; so
    // is a layout cut short, which is found only once the section is read:
    // the shared lock is then given up for the exclusive one and the file
    // looked at again, since another run may have laid it out meanwhile.
    LockKind kind =
        !settings.readOnly && isEmpty(lib, handle) ? LockKind::exclusive : LockKind::shared;
    for (;;) {
        file_lock::lockWrites(lib, IFLTAB, kind);
        // A journal left by a writer that died is rolled back first, under
        // the exclusive lock, by an open that may write.
        if (!settings.readOnly && files.journalToUndo(handle)) {
            if (kind == LockKind::shared) {
                file_lock::unlockWrites(lib, IFLTAB);
                kind = LockKind::exclusive;
                continue;
            }
            if (files.rollBack(handle, lib.options.durable) == 0) {
                std::fprintf(stderr,
                             "RBX: %s: the unfinished store of a program that stopped was undone\n",
                             name.c_str());
            }
        }
        isNew = isEmpty(lib, handle);
        if (!isNew) {
            file_lock::refreshBuffers(lib, IFLTAB);
            ZGTREC(lib, IFLTAB, permSection(IFLTAB), kPermWords, 1, false);
            const int32_t size = permWord(IFLTAB, perm::kFileSize);
            if (size == kLockedSizeMarker) {
                openLockedFile(lib, IFLTAB, name);
            } else if (size == 0 && layoutCutShort(lib, IFLTAB)) {
                // A layout cut short: laid out anew. A non-empty file
                // without the tag is not taken for an empty one.
                isNew = true;
            }
        }
        if (!isNew || settings.readOnly || kind == LockKind::exclusive) break;
        file_lock::unlockWrites(lib, IFLTAB);
        kind = LockKind::exclusive;
    }

    if (!isNew) {
        const std::string version = file_open::fileVersion(lib, IFLTAB);
        if (file_open::hasFileTag(lib, IFLTAB)) {
            if (version.compare(0, kVersionCompared, kVersionText.substr(0, kVersionCompared)) !=
                0) {
                file_open::writeIncompatibleVersion(lib, version);
                ZFAULT(lib, IFLTAB,
                       {.ICODE = fault::kWrongVersion,
                        .CSUB = "ZOPEN",
                        .CMESS = "Wrong Version: " + version});
            }
            if (permWord(IFLTAB, perm::kFileSize) == 0) {
                writeBlankLines(lib, 1);
                writeMessage(
                    lib, " -----RBX*** ZOPEN:  Error - File has Records but no File Size: " + name);
                writeMessage(lib, " The file has been left unchanged");
                writeBlankLines(lib, 1);
                refuse(lib, IFLTAB, kNotDatabaseFile, ISTAT);
                return;
            }
        } else if (version[1] == '-') {
            file_open::writeIncompatibleVersion(lib, version);
            refuse(lib, IFLTAB, kOlderVersion, ISTAT);
            return;
        } else {
            writeBlankLines(lib, 1);
            writeMessage(lib, " -----RBX*** ZOPEN:  Error - File is not an RBX File: " + name);
            writeMessage(lib, " The file has been left unchanged");
            writeBlankLines(lib, 1);
            refuse(lib, IFLTAB, kNotDatabaseFile, ISTAT);
            return;
        }
        if (settings.readOnly) {
            iflWord(IFLTAB, ifl::kReadOnly) = 1;
        }
        reportExistingFile(lib, IFLTAB, name, unit);
        iflWord(IFLTAB, ifl::kMxrec) = lastRecordOf(permWord(IFLTAB, perm::kFileSize));
    } else {
        if (settings.readOnly) {
            writeBlankLines(lib, 1);
            writeMessage(lib, " ----RBX---ZOPEN;  ERROR:  Read Access Only Given for New File");
            writeMessage(lib, " Unable to open file, Name: " + name);
            refuse(lib, IFLTAB, kReadOnlyNewFile, ISTAT);
            return;
        }
        file_open::layOutNewFile(lib, IFLTAB, name, unit);
    }
    file_lock::unlockWrites(lib, IFLTAB);
    finish(lib, IFLTAB);
}

}  // namespace kavri
