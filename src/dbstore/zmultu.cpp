// The multi-user bracket: a lock takes the permanent section afresh, an
// unlock writes every buffer out. No operating-system lock is taken.
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {
void trace(Ifltab IFLTAB, const char* what, bool LOCK) {
    writeMessage(std::string("----RBX--- DEBUG:  ") + what +
                 " ZMULTU;  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                 "  KMULT:" + fmtInt(iflWord(IFLTAB, ifl::kKmult), 3) + ",  KLOCK:" +
                 fmtInt(iflWord(IFLTAB, ifl::kKlock), 3) + "  LOCK: " + fmtLogical(LOCK, 1));
}
}  // namespace

void ZMULTU(Ifltab IFLTAB, bool LOCK) {
    const bool debug = messageAt(10);
    if (debug) {
        trace(IFLTAB, "Enter", LOCK);
    }
    int32_t& klock = iflWord(IFLTAB, ifl::kKlock);
    if (LOCK) {
        if (klock != kLocked) {
            klock = kLocked;
            if (debug) {
                writeMessage("---RBX:  ZMULTU:  Read Perm");
            }
            ZGTREC(IFLTAB, permSection(IFLTAB), kPermWords, 1, true);
        }
    } else {
        if (debug) {
            writeMessage("---RBX:  ZMULTU:  Dump Buffs");
        }
        ZBDUMP(IFLTAB, 1);
        klock = kUnlocked;
    }
    if (debug) {
        trace(IFLTAB, "Exit", LOCK);
    }
}

}  // namespace kavri
