// The multi-user bracket: a lock takes the file's write lock and the
// permanent section afresh, an unlock writes every buffer out and gives the
// lock back; the records kept meanwhile outlast the unlock only while nobody
// else changes the file. Signals that arrive in between are held until the
// unlock.
#include <cerrno>
#include <set>
#include <string>

#include "common/stop.h"
#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/kept_records.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "platform/held_signals.h"

namespace kavri {

namespace {
void trace(LibraryState& lib, Ifltab IFLTAB, const char* what, bool LOCK) {
    writeMessage(lib, std::string("----RBX--- DEBUG:  ") + what +
                          " ZMULTU;  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                          "  KMULT:" + fmtInt(iflWord(IFLTAB, ifl::kKmult), 3) +
                          ",  KLOCK:" + fmtInt(iflWord(IFLTAB, ifl::kKlock), 3) +
                          "  LOCK: " + fmtLogical(LOCK, 1));
}

// A signal held during the write sequence ends the run once the file is
// written out and unlocked.
void stopOnHeldSignal(LibraryState& lib, Ifltab IFLTAB, bool beforeWriting) {
    if (held_signals::holding() || held_signals::pending() == 0) return;
    const int signal = held_signals::take();
    throw SignalStop(signal,
                     std::string(held_signals::name(signal)) + " received while writing " +
                         file_lock::fileName(lib, IFLTAB) + "; " +
                         (beforeWriting ? "nothing was written" : "everything was written out"),
                     beforeWriting);
}
}  // namespace

void beginWriteSequence(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    std::set<int32_t>& sequences = lib.writeSequences;
    if (sequences.count(handle) != 0) return;
    // A file open for reading only is locked shared: its handle cannot take
    // an exclusive lock, and nothing is written to it.
    const bool readOnly = iflWord(IFLTAB, ifl::kReadOnly) == 1;
    held_signals::beginHold();
    if (file_lock::lockWrites(lib, IFLTAB, readOnly ? LockKind::shared : LockKind::exclusive) ==
        EINTR) {
        held_signals::endHold();
        stopOnHeldSignal(lib, IFLTAB, true);
    }
    sequences.insert(handle);
    // Another process may have written the file since the last lock: what
    // this process keeps of it is read again, from the records kept at the
    // last unlock when nobody changed the file since.
    kept_records::atLock(lib, handle);
    file_lock::refresh(lib, IFLTAB);
}

void ZMULTU(LibraryState& lib, Ifltab IFLTAB, bool LOCK) {
    const bool debug = messageAt(lib, 10);
    if (debug) {
        trace(lib, IFLTAB, "Enter", LOCK);
    }
    int32_t& klock = iflWord(IFLTAB, ifl::kKlock);
    if (LOCK) {
        if (klock != kLocked) {
            beginWriteSequence(lib, IFLTAB);
            klock = kLocked;
            if (debug) {
                writeMessage(lib, "---RBX:  ZMULTU:  Read Perm");
            }
            ZGTREC(lib, IFLTAB, permSection(IFLTAB), kPermWords, 1, true);
        }
    } else {
        if (debug) {
            writeMessage(lib, "---RBX:  ZMULTU:  Dump Buffs");
        }
        ZBDUMP(lib, IFLTAB, 1);
        klock = kUnlocked;
        const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
        const bool inSequence = lib.writeSequences.count(handle) != 0;
        kept_records::atUnlock(
            lib, handle,
            inSequence && lib.handles.heldLock(handle, LockRange::writes) == LockKind::exclusive);
        file_lock::unlockWrites(lib, IFLTAB);
        if (lib.writeSequences.erase(handle) != 0) {
            held_signals::endHold();
        }
    }
    if (debug) {
        trace(lib, IFLTAB, "Exit", LOCK);
    }
    if (!LOCK) {
        stopOnHeldSignal(lib, IFLTAB, false);
    }
}

}  // namespace kavri
