/*
 * Opens and closes a record request of ZGTREC or ZPTREC. begin splits the word address into record
 * and word, writes the entry trace and then checks the table, in that order, so that the trace
 * appears even when the table turns out corrupt. traceExit writes the closing trace, and unitLine
 * and routine supply wording that the messages of both routines share. Nothing is kept here
 * between calls; what is shown comes from the arguments, the file's table and the buffer pool.
 */
#include "dbstore/record_request.h"

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri::request {

namespace {

constexpr int32_t kTraceLevel = 14;

// The level is asked first, so a request that is not traced builds no text. The whole pool is
// listed at the end, as it stands before the table is checked.
void traceEntry(LibraryState& lib, Ifltab IFLTAB, const Words& w, bool LSAVE) {
    if (!messageAt(lib, kTraceLevel)) {
        return;
    }
    const bool get = w.kind == Kind::Get;
    writeMessage(lib, std::string("----RBX---Debug:  Enter ") + routine(w.kind) +
                          ";  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kHandle), 4) +
                          (get ? "  Read Address:" : "  Write Address:") + fmtInt(w.IADD, 10) +
                          "  Rec:" + fmtInt(w.IREC, 8) + "  Word:" + fmtInt(w.IWRD, 4) +
                          "  Size:" + fmtInt(w.NUMB, 8));
    writeMessage(lib, " Lock:" + fmtInt(iflWord(IFLTAB, ifl::kKlock), 3) +
                          "  JBUFF:" + fmtInt(lib.BUFPOL.JBUFF, 3) +
                          "  MXREC:" + fmtInt(iflWord(IFLTAB, ifl::kMxrec), 8) +
                          "  Save Buff:" + fmtLogical(LSAVE, 2));
    pool::writeAllRows(lib);
}

// The keys stand at three separate places of the table, so a stray write that changes one of them
// is noticed even when the others are intact. They are tested before the unit, because the unit
// number of an overwritten table means nothing.
void checkTable(LibraryState& lib, Ifltab IFLTAB, Kind kind) {
    const int32_t unit = iflWord(IFLTAB, ifl::kUnit);
    const int32_t key1 = iflWord(IFLTAB, ifl::kNkeyFirst);
    const int32_t key2 = iflWord(IFLTAB, ifl::kNkeyMiddle);
    const int32_t key3 = iflWord(IFLTAB, ifl::kNkeyLast);
    const bool get = kind == Kind::Get;
    if (key1 != kNkey || key2 != kNkey || key3 != kNkey) {
        writeBlankLines(lib, 3);
        writeMessage(lib, " ******** RBX: ERROR; IFLTAB HAS BECOME CORRUPT");
        writeMessage(lib, get ? "  This is due to a program error (array Overwritten)"
                              : "  This is due to a program error (array overwritten)");
        writeMessage(lib, " UNIT =" + fmtInt(unit, 6) + "  NKEY =" + fmtInt(kNkey, 8) +
                              (get ? "  KEYS 1, 3, 5 =" : "  KEYS 1, 2, 3 =") + fmtInt(key1, 12) +
                              fmtInt(key2, 12) + fmtInt(key3, 12));
        writeMessage(lib, " Note: All keys must equal NKEY");
        writeBlankLines(lib, 2);
        // The fault carries the first key even when only another one is wrong; the message above
        // shows all three.
        ZFAULT(lib, IFLTAB,
               {.ICODE = fault::kCorruptKey,
                .CSUB = routine(kind),
                .IPARM = key1,
                .CMESS = "Corrupt Key"});
    }
    if (unit < kMinUnit || unit > kMaxUnit) {
        writeMessage(lib, " ***** ILLEGAL UNIT NUMBER FOR RBX FILE:" + fmtInt(unit, 8));
        ZFAULT(lib, IFLTAB,
               {.ICODE = fault::kIllegalUnit,
                .CSUB = routine(kind),
                .IPARM = unit,
                .CMESS = "Illegal Unit"});
    }
}

}  // namespace

const char* routine(Kind kind) {
    return kind == Kind::Get ? "ZGTREC" : "ZPTREC";
}

void traceExit(LibraryState& lib, Ifltab IFLTAB, Kind kind) {
    if (!messageAt(lib, kTraceLevel)) {
        return;
    }
    const int32_t size = permWord(IFLTAB, perm::kFileSize);
    int32_t record = 0;
    int16_t word = 0;
    // The file size is split as if it were a word address, so the two numbers shown are the record
    // and the word at that address.
    ZADREC(size, record, word);
    writeMessage(lib, std::string("-----RBX---Debug:  Exit ") + routine(kind) +
                          "  File Size:" + fmtInt(size, 10) + "  (" + fmtInt(record, 8) +
                          " Records," + fmtInt(word, 4) + " Words)");
    pool::writeRows(lib, {pool::Row::CurrentRecord, pool::Row::Unit, pool::Row::WriteFlags});
}

Place begin(LibraryState& lib, Ifltab IFLTAB, Kind kind, int32_t IADD, int32_t NUMB, bool LSAVE) {
    Place place;
    ZADREC(IADD, place.IREC, place.IWRD);
    traceEntry(lib, IFLTAB,
               {.kind = kind, .IADD = IADD, .IREC = place.IREC, .IWRD = place.IWRD, .NUMB = NUMB},
               LSAVE);
    checkTable(lib, IFLTAB, kind);
    return place;
}

std::string unitLine(Ifltab IFLTAB, int32_t IREC, int16_t IWRD, int32_t NUMB) {
    return " UNIT =" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 8) + " RECORD =" + fmtInt(IREC, 8) +
           "  WORD =" + fmtInt(IWRD, 8) + "  SIZE:" + fmtInt(NUMB, 8);
}

}  // namespace kavri::request
