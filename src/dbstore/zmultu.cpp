// The multi-user bracket: a lock takes the file's write lock and the
// permanent section afresh, an unlock writes every buffer out and gives the
// lock back; the records kept meanwhile outlast the unlock only while nobody
// else changes the file. Signals that arrive in between are held until the
// unlock.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "common/stop.h"
#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/file_soundness.h"
#include "dbstore/kept_records.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/pending_writes.h"
#include "dbstore/store_refused.h"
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
// The store does not go on: the sequence is given up and the refusal told
// on standard error and in the library's messages.
[[noreturn]] void refuse(LibraryState& lib, Ifltab IFLTAB, const std::string& why) {
    const std::string message =
        "RBX: nothing is written to " + file_lock::fileName(lib, IFLTAB) + ": " + why;
    abandonWriteSequence(lib, IFLTAB);
    writeMessage(lib, " " + message);
    std::fprintf(stderr, "%s\n", message.c_str());
    throw StoreRefused(message);
}

// A journal left beside the file by a writer that died (nobody else holds
// the write lock now) is rolled back before anything reads the file.
void rollBackDeadWriter(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    if (!lib.handles.journalToUndo(handle)) return;
    const int error = lib.handles.rollBack(handle, lib.options.durable);
    lib.recordCache.drop(handle);
    kept_records::forget(lib, handle);
    if (error != 0) {
        refuse(lib, IFLTAB,
               "the journal of an unfinished store cannot be rolled back (" +
                   std::string(std::strerror(error)) + "); run rbxmnt check");
    }
    std::fprintf(stderr, "RBX: %s: the unfinished store of a program that stopped was undone\n",
                 file_lock::fileName(lib, IFLTAB).c_str());
}

// The file's name is gone, or names another file now (the file was
// replaced by a rename): a removed file is refused; a replaced one is given
// up unwritten and the file the name names opened afresh, locked and
// checked as at any lock.
void reopenReplaced(LibraryState& lib, Ifltab IFLTAB) {
    FileHandles& files = lib.handles;
    const int32_t old = iflWord(IFLTAB, ifl::kHandle);
    const std::string name = files.fileName(old);
    int32_t fresh = 0;
    if (files.DOSOPN(name, FileHandles::kReadWrite, fresh) != 0) {
        refuse(lib, IFLTAB, "the file was removed since it was opened");
    }
    abandonWriteSequence(lib, IFLTAB);
    files.DOSCLS(old);
    iflWord(IFLTAB, ifl::kHandle) = fresh;
    file_lock::holdInUse(lib, fresh, name);
    std::fprintf(stderr,
                 "RBX: %s was replaced since it was opened; the file now named so is used\n",
                 name.c_str());
    beginWriteSequence(lib, IFLTAB);
    iflWord(IFLTAB, ifl::kMxrec) = lastRecordOf(permWord(IFLTAB, perm::kFileSize));
    iflWord(IFLTAB, ifl::kEndWritten) = permWord(IFLTAB, perm::kFileSize);
}

}  // namespace

void abandonWriteSequence(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    for (PoolBuffer& b : lib.BUFPOL.buffers) {
        if (b.unit == handle) b = PoolBuffer{};
    }
    lib.BUFPOL.JBUFF = 0;
    lib.recordCache.drop(handle);
    pending::drop(lib, handle);
    kept_records::forget(lib, handle);
    iflWord(IFLTAB, ifl::kKlock) = kUnlocked;
    file_lock::unlockWrites(lib, IFLTAB);
    if (lib.writeSequences.erase(handle) != 0) held_signals::endHold();
}

void undoStore(LibraryState& lib, Ifltab IFLTAB, int error) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    const std::string reason = std::strerror(error != 0 ? error : EIO);
    const int undone = lib.handles.rollBack(handle, lib.options.durable);
    refuse(lib, IFLTAB,
           "a write failed (" + reason + "); " +
               (undone == 0 ? std::string("the store was undone, the file is as it was before it")
                            : "the store is undone when the file is next opened"));
}

bool inWriteSequence(LibraryState& lib, Ifltab IFLTAB) {
    return lib.writeSequences.count(iflWord(IFLTAB, ifl::kHandle)) != 0 &&
           iflWord(IFLTAB, ifl::kReadOnly) != 1;
}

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
    const bool unchanged = kept_records::atLock(lib, handle);
    if (!readOnly) {
        // Nothing is written to a file that no longer has its name, nor to
        // a damaged one.
        FileHandles& files = lib.handles;
        if (!files.namesFile(handle, files.fileName(handle))) {
            reopenReplaced(lib, IFLTAB);
            return;
        }
        // A file nobody changed since this process's last store has no
        // store to undo: a journal a writer that stopped left live changed
        // none of its bytes, and the next store writes over it.
        if (!unchanged) rollBackDeadWriter(lib, IFLTAB);
    }
    file_lock::refresh(lib, IFLTAB);
    if (!readOnly) lib.handles.beginJournal(handle, lib.options.durable);
}

void refuseDamagedFile(LibraryState& lib, Ifltab IFLTAB) {
    if (iflWord(IFLTAB, ifl::kReadOnly) == 1) return;
    if (const std::string problem = soundness::problemForWriting(lib, IFLTAB); !problem.empty()) {
        refuse(lib, IFLTAB, "the file is damaged: " + problem + "; run rbxmnt check");
    }
}

void ZMULTU(LibraryState& lib, Ifltab IFLTAB, bool LOCK) {
    const bool debug = messageAt(lib, msg::kTrace);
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
        // Everything is written: the store is complete, its journal goes.
        if (inSequence) {
            if (pending::writeOut(lib, handle) != 0) {
                undoStore(lib, IFLTAB, lib.handles.lastWriteError(handle));
            }
            if (const int error = lib.handles.commitJournal(handle); error != 0) {
                undoStore(lib, IFLTAB, error);
            }
        }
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
