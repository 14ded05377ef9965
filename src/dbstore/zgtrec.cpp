// Reading words through the buffer pool.
#include <algorithm>
#include <stdexcept>

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/messages.h"
#include "dbstore/record_request.h"

namespace kavri {

namespace {

using request::Kind;

constexpr int kBufferWordsShown = 4;

std::string bufferStart(const PoolBuffer& b) {
    std::string s = "  Record Buffer: ";
    for (int i = 0; i < kBufferWordsShown; ++i) {
        s += fmtInt(b.words[static_cast<std::size_t>(i)], 12);
    }
    return s;
}

[[noreturn]] void badAddress(Ifltab IFLTAB, int32_t IADD, int32_t IREC, int16_t IWRD,
                             int32_t NUMB) {
    writeBlankLines(3);
    writeMessage(" ********** RBX ******** ERROR DURING READ");
    writeMessage(" ZGTREC, Invalid address:" + fmtInt(IADD, 14) +
                 ",  File Size:" + fmtInt(permWord(IFLTAB, perm::kFileSize), 14));
    writeMessage(request::unitLine(IFLTAB, IREC, IWRD, NUMB) + " ADDRESS: " + fmtInt(IADD, 12));
    ZFAULT(IFLTAB, fault::kBadAddress, "ZGTREC", NUMB, IADD, "Bad Address");
}

[[noreturn]] void readError(Ifltab IFLTAB, int32_t IADD, int32_t IREC, int16_t IWRD, int32_t NUMB,
                            int32_t record, int32_t istat, int32_t istat2) {
    writeBlankLines(3);
    writeMessage(" ********* RBX ******** ERROR DURING READ");
    writeMessage(" ZGTREC, ADDRESS:" + fmtInt(IADD, 12) + "  RECORD:" + fmtInt(record, 8) +
                 "  STATUS:" + fmtInt(istat, 6) + fmtInt(istat2, 6));
    writeMessage(request::unitLine(IFLTAB, IREC, IWRD, NUMB) + " ADDRESS: " + fmtInt(IADD, 12));
    ZFAULT(IFLTAB, fault::kReadError, "ZGTREC", istat, IADD, "Error on Read");
}

[[noreturn]] void writeError(Ifltab IFLTAB, int32_t record, int32_t istat, const PoolBuffer& b) {
    writeBlankLines(3);
    writeMessage(" ********* RBX ********* ERROR ON WRITE REQUEST");
    writeMessage(" ROUTINE ZGTREC, RECORD =" + fmtInt(record, 8) + "  STATUS =" + fmtInt(istat, 6));
    writeMessage(bufferStart(b));
    ZFAULT(IFLTAB, fault::kWriteError, "ZGTREC", istat, 0, "Write Error");
}

}  // namespace

void ZGTREC(Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD, bool LSAVE) {
    int32_t IREC = 0;
    int16_t IWRD = 0;
    ZADREC(IADD, IREC, IWRD);
    request::traceEntry(IFLTAB, Kind::Get, IADD, IREC, IWRD, NUMB, LSAVE);
    request::checkTable(IFLTAB, Kind::Get);

    const int64_t fileSize = permWord(IFLTAB, perm::kFileSize);
    const bool multiUser = iflWord(IFLTAB, ifl::kKmult) == kMultiUserMode;
    if (IADD <= 0 || (multiUser && IADD > fileSize + kReadSlack)) {
        badAddress(IFLTAB, IADD, IREC, IWRD, NUMB);
    }
    if (NUMB > 0 && IARRAY.size() < static_cast<std::size_t>(NUMB)) {
        throw std::out_of_range("ZGTREC: array shorter than the words asked for");
    }

    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    BufferPool& bufpol = libraryState().BUFPOL;
    int32_t remaining = NUMB;
    std::size_t next = 0;
    int32_t record = IREC;
    int word = IWRD;
    while (remaining > 0) {
        const int count = std::min(kRecordWords + 1 - word, remaining);
        int n = pool::find(record, handle);
        if (n == 0) {
            n = pool::firstUnpinned();
            if (n == 0) {
                ZBDUMP(IFLTAB, 1);
                n = pool::firstUnpinned();
                if (n == 0) {
                    n = kBufferCount;  // only locked buffers remain
                }
            }
            PoolBuffer& chosen = bufpol.buffer(n);
            int32_t istat = 0;
            int32_t istat2 = 0;
            if (chosen.writeFlag != 0) {
                if (chosen.currentRecord <= 0 || !pool::write(n, istat, istat2)) {
                    writeError(IFLTAB, record, istat, chosen);
                }
                int32_t& mxrec = iflWord(IFLTAB, ifl::kMxrec);
                mxrec = std::max(mxrec, chosen.currentRecord);
            }
            chosen.currentRecord = -1;  // holds nothing until the read succeeds
            PHYSRD(handle, record, chosen.words, kRecordWords, istat, istat2);
            if (istat == -1 && record == 1) {
                chosen.words.fill(0);  // a new, empty file
            } else if (istat != 0) {
                readError(IFLTAB, IADD, IREC, IWRD, NUMB, record, istat, istat2);
            }
            chosen.currentRecord = record;
            chosen.unit = handle;
        }
        PoolBuffer& b = bufpol.buffer(n);
        std::copy_n(b.words.begin() + (word - 1), count,
                    IARRAY.begin() + static_cast<std::ptrdiff_t>(next));
        if (LSAVE) {
            b.saveRecord = true;
        }
        bufpol.JBUFF = static_cast<int16_t>(n);
        next += static_cast<std::size_t>(count);
        remaining -= count;
        ++record;
        word = 1;
    }
    request::traceExit(IFLTAB, Kind::Get);
}

}  // namespace kavri
