#include "dbstore/record_request.h"

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/messages.h"

namespace kavri::request {

namespace {

constexpr int32_t kTraceLevel = 14;

void traceEntry(Ifltab IFLTAB, Kind kind, int32_t IADD, int32_t IREC, int16_t IWRD, int32_t NUMB,
                bool LSAVE) {
    if (!messageAt(kTraceLevel)) {
        return;
    }
    const bool get = kind == Kind::Get;
    writeMessage(std::string("----RBX---Debug:  Enter ") + routine(kind) +
                 ";  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kHandle), 4) +
                 (get ? "  Read Address:" : "  Write Address:") + fmtInt(IADD, 10) + "  Rec:" +
                 fmtInt(IREC, 8) + "  Word:" + fmtInt(IWRD, 4) + "  Size:" + fmtInt(NUMB, 8));
    writeMessage(" Lock:" + fmtInt(iflWord(IFLTAB, ifl::kKlock), 3) +
                 "  JBUFF:" + fmtInt(libraryState().BUFPOL.JBUFF, 3) + "  MXREC:" +
                 fmtInt(iflWord(IFLTAB, ifl::kMxrec), 8) + "  Save Buff:" + fmtLogical(LSAVE, 2));
    pool::writeAllRows();
}

void checkTable(Ifltab IFLTAB, Kind kind) {
    const int32_t unit = iflWord(IFLTAB, ifl::kUnit);
    const int32_t key1 = iflWord(IFLTAB, ifl::kNkeyFirst);
    const int32_t key2 = iflWord(IFLTAB, ifl::kNkeyMiddle);
    const int32_t key3 = iflWord(IFLTAB, ifl::kNkeyLast);
    const bool get = kind == Kind::Get;
    if (key1 != kNkey || key2 != kNkey || key3 != kNkey) {
        writeBlankLines(3);
        writeMessage(" ******** RBX: ERROR; IFLTAB HAS BECOME CORRUPT");
        writeMessage(get ? "  This is due to a program error (array Overwritten)"
                         : "  This is due to a program error (array overwritten)");
        writeMessage(" UNIT =" + fmtInt(unit, 6) + "  NKEY =" + fmtInt(kNkey, 8) +
                     (get ? "  KEYS 1, 3, 5 =" : "  KEYS 1, 2, 3 =") + fmtInt(key1, 12) +
                     fmtInt(key2, 12) + fmtInt(key3, 12));
        writeMessage(" Note: All keys must equal NKEY");
        writeBlankLines(2);
        ZFAULT(IFLTAB, fault::kCorruptKey, routine(kind), key1, 0, "Corrupt Key");
    }
    if (unit < kMinUnit || unit > kMaxUnit) {
        writeMessage(" ***** ILLEGAL UNIT NUMBER FOR RBX FILE:" + fmtInt(unit, 8));
        ZFAULT(IFLTAB, fault::kIllegalUnit, routine(kind), unit, 0, "Illegal Unit");
    }
}

}  // namespace

const char* routine(Kind kind) {
    return kind == Kind::Get ? "ZGTREC" : "ZPTREC";
}

void traceExit(Ifltab IFLTAB, Kind kind) {
    if (!messageAt(kTraceLevel)) {
        return;
    }
    const int32_t size = permWord(IFLTAB, perm::kFileSize);
    int32_t record = 0;
    int16_t word = 0;
    ZADREC(size, record, word);
    writeMessage(std::string("-----RBX---Debug:  Exit ") + routine(kind) +
                 "  File Size:" + fmtInt(size, 10) + "  (" + fmtInt(record, 8) + " Records," +
                 fmtInt(word, 4) + " Words)");
    pool::writeRows({pool::Row::CurrentRecord, pool::Row::Unit, pool::Row::WriteFlags});
}

Place begin(Ifltab IFLTAB, Kind kind, int32_t IADD, int32_t NUMB, bool LSAVE) {
    Place place;
    ZADREC(IADD, place.IREC, place.IWRD);
    traceEntry(IFLTAB, kind, IADD, place.IREC, place.IWRD, NUMB, LSAVE);
    checkTable(IFLTAB, kind);
    return place;
}

std::string unitLine(Ifltab IFLTAB, int32_t IREC, int16_t IWRD, int32_t NUMB) {
    return " UNIT =" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 8) + " RECORD =" + fmtInt(IREC, 8) +
           "  WORD =" + fmtInt(IWRD, 8) + "  SIZE:" + fmtInt(NUMB, 8);
}

}  // namespace kavri::request
