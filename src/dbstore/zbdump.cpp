// Writing the pool out: records that extend the file first, then the lower
// of each pair of consecutive records above record 10, then the rest from
// buffer 6 down to buffer 1.
#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

// The limit is tested against the higher record of a pair: records 10 and 11 are treated as a
// pair, 9 and 10 are not.
constexpr int32_t kPairedAbove = 10;

// A marked buffer without a record number has nowhere to go and is passed over here, whereas
// request::writeBack treats it as a failed write.
bool dirty(const PoolBuffer& b) {
    return b.writeFlag != 0 && b.currentRecord > 0;
}

// Returns only when the buffer was written, so the callers may release it straight afterwards
// without losing the change.
void writeOrFail(LibraryState& lib, Ifltab IFLTAB, int n) {
    int32_t istat = 0;
    int32_t istat2 = 0;
    if (pool::write(lib, n, istat, istat2)) {
        return;
    }
    // In a store the failed write is undone with the rest of the store.
    if (inWriteSequence(lib, IFLTAB)) {
        undoStore(lib, IFLTAB, lib.handles.lastWriteError(iflWord(IFLTAB, ifl::kHandle)));
    }
    const PoolBuffer& b = lib.BUFPOL.buffer(n);
    writeBlankLines(lib, 3);
    writeMessage(lib, " ********* RBX ********* ERROR ON WRITE REQUEST");
    writeMessage(lib, " ROUTINE ZBDUMP, UNIT, RECORD =" + fmtInt(b.unit, 6) +
                          fmtInt(b.currentRecord, 8) + "  STATUS =" + fmtInt(istat, 6) +
                          fmtInt(istat2, 6));
    writeMessage(lib, "  Current Records: " + pool::currentRecords(lib));
    ZFAULT(lib, IFLTAB,
           {.ICODE = fault::kWriteError, .CSUB = "ZBDUMP", .IPARM = istat, .CMESS = " "});
}

}  // namespace

// MINB limits which buffers are given up, not which are written. With MINB 3, changes in buffers 1
// and 2 are written too, but only buffers from 3 up are released. An illegal value is reported and
// then treated as 1.
void ZBDUMP(LibraryState& lib, Ifltab IFLTAB, int32_t MINB) {
    if (MINB == 0) {
        MINB = 1;
    } else if (MINB < 0 || MINB > kBufferCount) {
        writeMessage(lib, "ZBDUMP:  Illegal Arguments" + fmtInt(MINB, 8));
        MINB = 1;
    }
    int32_t& mxrec = iflWord(IFLTAB, ifl::kMxrec);
    const bool trace = messageAt(lib, msg::kTrace);
    if (trace) {
        writeMessage(
            lib,
            "-----RBX---ZBDUMP:  Dump Buffers for unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                "  Min Buffer:" + fmtInt(MINB, 2) + ",  Max Record:" + fmtInt(mxrec, 8));
    }
    if (messageAt(lib, msg::kTraceMore)) {
        pool::writeAllRows(lib);
    }
    BufferPool& bufpol = lib.BUFPOL;

    // MXREC may rise within the loop. With MXREC 20, MINB 1 and records 22 and 21 in buffers 1 and
    // 2, record 22 is written and MXREC becomes 22; record 21 no longer extends the file and waits
    // for a later pass.
    for (int n = 1; n <= kBufferCount; ++n) {
        const PoolBuffer& b = bufpol.buffer(n);
        if (dirty(b) && !b.lockFlag && b.currentRecord > mxrec) {
            writeOrFail(lib, IFLTAB, n);
            if (n >= MINB) {
                // b refers to the buffer itself, so its record number is taken before the buffer
                // is released.
                mxrec = b.currentRecord;
                pool::release(lib, n);
            }
        }
    }
    if (trace) {
        writeMessage(lib, "After Statement 120");
    }

    // The loop stops one short of the last buffer because each is compared with the next. Records
    // 21, 22 and 23 in buffers 1 to 3 give two writes here, 21 and 22; 23 has no successor and is
    // left to the last pass.
    for (int n = 1; n < kBufferCount; ++n) {
        const PoolBuffer& b = bufpol.buffer(n);
        const PoolBuffer& following = bufpol.buffer(n + 1);
        if (dirty(b) && dirty(following) && following.unit == b.unit &&
            following.currentRecord == b.currentRecord + 1 &&
            following.currentRecord > kPairedAbove) {
            writeOrFail(lib, IFLTAB, n);
            if (n >= MINB) {
                pool::release(lib, n);
            }
        }
    }
    if (trace) {
        writeMessage(lib, "After Statement 140");
        writeMessage(lib, "After Statement 160");
    }

    // Unchanged buffers are released as well, so afterwards only locked buffers and those below
    // MINB can still hold a record.
    for (int n = kBufferCount; n >= 1; --n) {
        const PoolBuffer& b = bufpol.buffer(n);
        if (b.lockFlag) {
            continue;
        }
        if (dirty(b)) {
            writeOrFail(lib, IFLTAB, n);
        }
        if (n >= MINB) {
            pool::release(lib, n);
        }
    }
    if (trace) {
        writeMessage(lib, "-----RBX---ZBDUMP:  Exit");
    }
}

}  // namespace kavri
