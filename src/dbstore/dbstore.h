// The database file store: the public Z routines and the layouts of the
// file and of IFLTAB (constants.h, ifltab.h, permanent.h, bin_entry.h,
// info_block.h). Every file access goes ZGTREC/ZPTREC -> the buffer pool ->
// PHYSRD/PHYSWR -> the platform's file handles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbstore/bin_entry.h"
#include "dbstore/constants.h"
#include "dbstore/fault.h"
#include "dbstore/ifltab.h"
#include "dbstore/info_block.h"
#include "dbstore/library_state.h"
#include "dbstore/packing.h"
#include "dbstore/permanent.h"

namespace kavri {

// --- Run-wide state -------------------------------------------------------

// ZINIT: Z (the database library) INITialise.
// Initialises the run-wide state: pending record settings, the file tag, the
// run's date and time texts, and an empty pool.
void ZINIT(LibraryState& lib);

// Runs ZINIT once per run (ZOPEN, ZSET and ZINQIR call it first).
void ensureLibraryInitialised(LibraryState& lib);

// ZINIT's installation check of the characters-per-word constant: outside
// 1..10 it is reported and the run ends (ABORT).
void checkWordConstant(LibraryState& lib, int charsPerWord);

// NOWTXT: NOW as TeXT.
// The current date (7 characters, as 21DEC89) and time (HH:MM:SS), each
// blank-padded to 10 characters.
void NOWTXT(LibraryState& lib, std::string& CDATE, std::string& CTIME);

// --- Addresses --------------------------------------------------------------

// ZADREC: Z ADdress to RECord and word.
// Word address -> record and word of the record (1..127).
void ZADREC(int32_t IADD, int32_t& IREC, int16_t& IWRD);

// ZRECAD: Z RECord and word to ADdress.
// Record and word -> word address (saturating at the 32-bit range).
void ZRECAD(int32_t& IADD, int32_t IREC, int16_t IWRD);

// The record that holds the last word of a file of this size (MXREC); 1 for
// an empty file.
int32_t lastRecordOf(int32_t fileSize);

// --- Records through the buffer pool ---------------------------------------

// ZGTREC: Z GeT words from RECords.
// Copies NUMB words from word address IADD into IARRAY(1..NUMB). LSAVE pins
// every buffer touched. Fatal errors: 20, 30, 40, 50, 70.
void ZGTREC(LibraryState& lib, Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD,
            bool LSAVE);

// ZPTREC: Z PuT words into RECords.
// Writes NUMB words of IARRAY to the file from IADD (into dirty buffers).
// NUMB = -1 fills |IARRAY(1)| words with 0 (IARRAY(1) becomes 0); NUMB below
// -1 fills |NUMB| words with IARRAY(1). A read-only file refuses the write.
// Fatal errors: 20, 30, 40, 50, 70, 130.
void ZPTREC(LibraryState& lib, Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD,
            bool LSAVE);

// ZBDUMP: Z Buffers DUMPed (written out).
// Writes every dirty buffer of the pool and empties buffers MINB..6
// (1: everything; 2: keep buffer 1's record cached).
void ZBDUMP(LibraryState& lib, Ifltab IFLTAB, int32_t MINB);

// --- Physical records -------------------------------------------------------

// Move record IREC (NWORDS words, always 127) between BUFFER and its 512-byte
// slot. ISTAT: 0, the system's error number, or kShortTransfer; ISTAT2 is
// 0. A short read leaves zeros where the file had no bytes.
inline constexpr int32_t kShortTransfer = -1;
// The record PHYSRD reads and the buffer it reads into.
struct PhysrdRequest {
    int32_t HANDLE = 0;
    int32_t IREC = 0;
    std::span<int32_t> BUFFER{};
    int32_t NWORDS = 0;
};
// The record PHYSWR writes and the buffer it writes from.
struct PhyswrRequest {
    int32_t HANDLE = 0;
    int32_t IREC = 0;
    std::span<const int32_t> BUFFER{};
    int32_t NWORDS = 0;
};
// How a physical transfer ended.
struct PhysicalStatus {
    int32_t ISTAT = 0;
    int32_t ISTAT2 = 0;
};
// PHYSRD: PHYSical record ReaD.
[[nodiscard]] PhysicalStatus PHYSRD(LibraryState& lib, const PhysrdRequest& q);
// PHYSWR: PHYSical record WRite.
[[nodiscard]] PhysicalStatus PHYSWR(LibraryState& lib, const PhyswrRequest& q);

// --- Opening and closing files --------------------------------------------

// ZOPEN's statuses besides 0 and the system's error numbers: read-only
// access asked for a file that had to be created; a file of an older
// library version; an existing file that is not a database file, or a
// database file that holds records but no file size (it is left untouched).
inline constexpr int32_t kReadOnlyNewFile = -2;
inline constexpr int32_t kOlderVersion = -3;
inline constexpr int32_t kNotDatabaseFile = -4;

// ZOPEN: Z OPEN a database file.
// Attaches the file CNAME (blanks around it ignored) to IFLTAB: opens it, or
// creates and lays out a new file of the size class and table kind set with
// ZSET. ISTAT: 0 opened; a positive system error number when the file could
// not be opened or created; kReadOnlyNewFile; kOlderVersion;
// kNotDatabaseFile. On any non-zero
// status IFLTAB words 1..254 are left zero. Fatal: 20, 120, 300.
void ZOPEN(LibraryState& lib, Ifltab IFLTAB, std::string_view CNAME, int32_t& ISTAT);

// ZCLOSE: Z CLOSE a database file.
// Writes every buffer out, prints the file's statistics, closes the file and
// sets IFLTAB words 1..254 to 0.
void ZCLOSE(LibraryState& lib, Ifltab IFLTAB);

// ZFSIZE: Z File SIZE (of a new file).
// Sets the size class, hash size, table kind, bins per block and bin size of
// a new file (permanent words 4, 15, 16, 17, 19) from the pending settings.
void ZFSIZE(LibraryState& lib, Ifltab IFLTAB);

// ZFNAME: Z File NAME.
// The normalised file name of CNAME: trimmed; the last path component gets
// ".RBX" when it has no period and is upper-cased; directories stay as
// given. An existing file whose name differs from that only in case is the
// one named. NFULL = length (0 for a blank name), LEXIST = the file exists.
void ZFNAME(std::string_view CNAME, std::string& CFULL, int& NFULL, bool& LEXIST);

// Directory lookup: the first entry matching CNAME and IATTR, or the next one
// when CNEXT begins with N or n. CFOUND = its name (blank-padded to at least
// 12), ISIZE = bytes, CDATE = YYMMDD, CTIME = HH:MM:SS, IATTRO = attribute;
// ISTAT 0 found, kNoMoreEntries, else the system's error number.
inline constexpr int32_t kNoMoreEntries = 1;
// What DIRINF found, returned as a value.
struct DirinfResult {
    std::string CFOUND;
    int32_t ISIZE = 0;
    std::string CDATE;
    std::string CTIME;
    int32_t IATTRO = 0;
    int32_t ISTAT = 0;
};
// DIRINF: DIRectory INFormation.
[[nodiscard]] DirinfResult DIRINF(LibraryState& lib, std::string_view CNAME, int32_t IATTR,
                                  std::string_view CNEXT);

// --- Pathname hashing and lookup ---------------------------------------------

// ZHASH: Z HASH code of a pathname.
// IHASH = hash code 1..MAXH of CPATH(1:NPATH) (a MAXH below 1 gives 1).
void ZHASH(LibraryState& lib, std::string_view CPATH, int32_t NPATH, int32_t MAXH, int32_t& IHASH);

// The pathname ZCHECK looks up.
struct ZcheckRequest {
    std::string_view CPATH{};
    int32_t NPATH = 0;
};

// What ZCHECK found.
struct ZcheckResult {
    int32_t NUHEAD = 0;
    int32_t NDATA = 0;
    bool LFOUND = false;
};

// ZCHECK: Z CHECK whether a pathname is stored.
// Looks CPATH(1:NPATH) up (NPATH 1..80). LFOUND: an active record exists;
// NUHEAD and NDATA are then its lengths, else 0. Leaves the lookup state the
// writers continue from and remembers the lookup in IFLTAB words 101..129.
[[nodiscard]] ZcheckResult ZCHECK(LibraryState& lib, Ifltab IFLTAB, const ZcheckRequest& q);

// --- Writing records -------------------------------------------------------

// The record ZNWRIT or ZOWRIT writes: its pathname CPATH(1:NPATH) and the
// lengths in words of its internal header, compression header, user header
// and data.
struct RecordWriteRequest {
    std::string_view CPATH{};
    int32_t NPATH = 0;
    int32_t NIHEAD = 0;
    int32_t NCHEAD = 0;
    int32_t NUHEAD = 0;
    int32_t NDATA = 0;
};

// ZNWRIT: Z NeW record WRITe.
// Creates the record CPATH(1:NPATH) after a ZCHECK that did not find it:
// entry, information block (left in the library's information buffer with
// the addresses of the four parts) and permanent section. The caller writes
// the parts.
void ZNWRIT(LibraryState& lib, Ifltab IFLTAB, const RecordWriteRequest& q);

// ZOWRIT: Z Old record WRITe (rewrite).
// Replaces the record CPATH(1:NPATH) after a ZCHECK that found it: in place
// when the parts do not grow, else at the end of the file. Fatal: 11.
void ZOWRIT(LibraryState& lib, Ifltab IFLTAB, const RecordWriteRequest& q);

// ZNWBIN: Z NeW BIN.
// Makes a fresh, empty bin current, allocating a new block of bins when the
// current one is used up; chains it to the current bin when the lookup found
// a bin for the hash code.
void ZNWBIN(LibraryState& lib, Ifltab IFLTAB);

// ZTAGGN: Z TAG GeNerated.
// CTAG (10 characters) = the default tag for CPATH: "T" and the next tag
// number, or built from the pathname's parts by the file's tag scheme.
void ZTAGGN(std::string& CTAG, std::string_view CPATH, Ifltab IFLTAB);

// ZDUMPW: Z DUMP Words.
// Lists N words (first at word address IADD) to the unit, one line each:
// address, record and word, offset, and the word as integer, characters,
// REAL, two half words and four bytes.
void ZDUMPW(LibraryState& lib, int32_t IUNIT, std::span<const int32_t> IWORDS, int32_t IADD,
            int32_t N);

// --- Multi-user bracket -----------------------------------------------------

// ZMULTU: Z MULTi-User lock and unlock.
// LOCK true: lock and take the permanent section afresh (once while locked).
// LOCK false: write every buffer out and empty the pool, then unlocked.
// The lock waits for the file's write lock (shared for a file open for
// reading only), holds signals back and brings what the process remembers of
// the file up to date (dbstore/file_lock.h); the unlock gives the lock back
// after the flush and then ends the run by SignalStop when a signal was held.
// A signal that ends the wait for the lock also stops the run, with nothing
// written.
void ZMULTU(LibraryState& lib, Ifltab IFLTAB, bool LOCK);

// The first half of ZMULTU's lock: the write lock, the hold and the refresh,
// without the read of the permanent section; for callers that must see the
// file as it is before they lock it. Nothing when the sequence has begun.
//
// At the lock of a file open for writing: a file whose name is gone or
// names another file now is refused (StoreRefused, dbstore/store_refused.h);
// a journal left by a writer that died is rolled back; then every write of
// the sequence is journalled (platform/rollback_journal.h) until the unlock
// completes it.
void beginWriteSequence(LibraryState& lib, Ifltab IFLTAB);

// Right after the lock of a store: a file open for writing that is damaged
// (dbstore/file_soundness.h) is refused as above, the sequence given up.
void refuseDamagedFile(LibraryState& lib, Ifltab IFLTAB);

// Gives the write sequence up without writing: the file's buffers are
// emptied, its kept records forgotten, the lock given back.
void abandonWriteSequence(LibraryState& lib, Ifltab IFLTAB);

// True while this process writes the table's file under its write lock.
bool inWriteSequence(LibraryState& lib, Ifltab IFLTAB);

// A write of the sequence failed with error: what the store wrote is rolled
// back, the sequence given up, and StoreRefused thrown with the file's name
// and the system's reason.
[[noreturn]] void undoStore(LibraryState& lib, Ifltab IFLTAB, int error);

}  // namespace kavri
