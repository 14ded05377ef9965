// The database file store: the public Z routines and the layouts of the
// file and of IFLTAB (constants.h, ifltab.h, permanent.h, bin_entry.h,
// info_block.h). Every file access goes ZGTREC/ZPTREC -> the buffer pool ->
// PHYSRD/PHYSWR -> the platform's file handles.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// Initialises the run-wide state: pending record settings, the file tag, the
// run's date and time texts, and an empty pool.
void ZINIT();

// Runs ZINIT once per run (ZOPEN, ZSET and ZINQIR call it first).
void ensureLibraryInitialised();

// ZINIT's installation check of the characters-per-word constant: outside
// 1..10 it is reported and the run ends (ABORT).
void checkWordConstant(int charsPerWord);

// The current date (7 characters, as 21DEC89) and time (HH:MM:SS), each
// blank-padded to 10 characters.
void NOWTXT(std::string& CDATE, std::string& CTIME);

// --- Addresses --------------------------------------------------------------

// Word address -> record and word of the record (1..127).
void ZADREC(int32_t IADD, int32_t& IREC, int16_t& IWRD);

// Record and word -> word address (saturating at the 32-bit range).
void ZRECAD(int32_t& IADD, int32_t IREC, int16_t IWRD);

// --- Records through the buffer pool ---------------------------------------

// Copies NUMB words from word address IADD into IARRAY(1..NUMB). LSAVE pins
// every buffer touched. Fatal errors: 20, 30, 40, 50, 70.
void ZGTREC(Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD, bool LSAVE);

// Writes NUMB words of IARRAY to the file from IADD (into dirty buffers).
// NUMB = -1 fills |IARRAY(1)| words with 0 (IARRAY(1) becomes 0); NUMB below
// -1 fills |NUMB| words with IARRAY(1). A read-only file refuses the write.
// Fatal errors: 20, 30, 40, 50, 70, 130.
void ZPTREC(Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD, bool LSAVE);

// Writes every dirty buffer of the pool and empties buffers MINB..6
// (1: everything; 2: keep buffer 1's record cached).
void ZBDUMP(Ifltab IFLTAB, int32_t MINB);

// --- Physical records -------------------------------------------------------

// Move record IREC (NWORDS words, always 127) between BUFFER and its 512-byte
// slot. ISTAT: 0, the system's error number, or -1 for a short transfer;
// ISTAT2 is set to 0. A short read leaves zeros where the file had no bytes.
void PHYSRD(int32_t HANDLE, int32_t IREC, std::span<int32_t> BUFFER, int32_t NWORDS, int32_t& ISTAT,
            int32_t& ISTAT2);
void PHYSWR(int32_t HANDLE, int32_t IREC, std::span<const int32_t> BUFFER, int32_t NWORDS,
            int32_t& ISTAT, int32_t& ISTAT2);

// --- Multi-user bracket -----------------------------------------------------

// LOCK true: lock and take the permanent section afresh (once while locked).
// LOCK false: write every buffer out and empty the pool, then unlocked.
void ZMULTU(Ifltab IFLTAB, bool LOCK);

}  // namespace kavri
