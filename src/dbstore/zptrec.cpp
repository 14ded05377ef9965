// Writing words through the buffer pool.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/record_request.h"
#include "dbstore/request_errors.h"

namespace kavri {

namespace {

using request::Kind;

// Records and words both count from 1, so record 1, word 1 is address 1 and record 2, word 1 is
// kRecordWords + 1. The record is widened first, as the product can pass 32 bits.
int64_t addressOf(int32_t record, int word) {
    return (static_cast<int64_t>(record) - 1) * kRecordWords + word;
}

int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The buffer a record not in the pool goes to: the first unpinned one, else
// the first holding a record beyond MXREC, else buffer 6.
int chooseBuffer(LibraryState& lib, int32_t mxrec) {
    // Buffer numbers start at 1, which leaves 0 free to mean that no buffer is unpinned.
    const int n = pool::firstUnpinned(lib);
    if (n != 0) {
        return n;
    }
    const BufferPool& bufpol = lib.BUFPOL;
    for (int i = 1; i <= kBufferCount; ++i) {
        if (bufpol.buffer(i).currentRecord > mxrec) {
            return i;
        }
    }
    return kBufferCount;
}

void refuseReadOnly(LibraryState& lib, Ifltab IFLTAB) {
    writeMessage(lib, "-----RBX---ZPTREC;  Unit" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                          ":  File has been Placed in a Read Access Only Mode");
    // The count lives in the library state, so refusals on different units add up. From the limit
    // on, each further refusal reaches ZFAULT too, because the test is >= and nothing here resets
    // the count.
    int32_t& refusals = lib.readOnlyRefusals;
    ++refusals;
    if (refusals >= kReadOnlyRefusalLimit) {
        writeMessage(lib, " *** Excess Write with Read Only Errors ***");
        ZFAULT(lib, IFLTAB,
               {.ICODE = fault::kReadOnlyExcess,
                .CSUB = "ZPTREC",
                .IPARM = refusals,
                .CMESS = "Excess Read Only Errors"});
    }
}

}  // namespace

void ZPTREC(LibraryState& lib, Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD,
            bool LSAVE) {
    const auto [IREC, IWRD] = request::begin(lib, IFLTAB, Kind::Put, IADD, NUMB, LSAVE);

    // Tested before IARRAY is looked at, so a refused call leaves the caller's array, the pool and
    // the end-written address as they were.
    if (iflWord(IFLTAB, ifl::kReadOnly) == 1) {
        refuseReadOnly(lib, IFLTAB);
        return;
    }
    if (IADD <= 0) {
        request::badAddress(
            lib, IFLTAB,
            {.kind = Kind::Put, .IADD = IADD, .IREC = IREC, .IWRD = IWRD, .NUMB = NUMB});
    }

    // The count and, for a fill, the value.
    const bool fill = NUMB < 0;
    // Held in 64 bits so that negating the most negative NUMB or IARRAY(1) cannot overflow.
    int64_t total = NUMB;
    int32_t fillValue = 0;
    if (fill) {
        if (IARRAY.empty()) {
            throw std::out_of_range("ZPTREC: a fill needs IARRAY(1)");
        }
        // NUMB = -1 takes the count from IARRAY(1) and writes zeros: with IARRAY(1) = 50, 50
        // zeros, and the caller's IARRAY(1) is 0 afterwards. Other negative values carry the count
        // themselves: NUMB = -50 with IARRAY(1) = 7 writes 50 sevens.
        if (NUMB == -1) {
            total = IARRAY[0] < 0 ? -static_cast<int64_t>(IARRAY[0]) : IARRAY[0];
            IARRAY[0] = 0;
        } else {
            total = -static_cast<int64_t>(NUMB);
            fillValue = IARRAY[0];
        }
    } else if (IARRAY.size() < static_cast<std::size_t>(NUMB)) {
        throw std::out_of_range("ZPTREC: array shorter than the words to write");
    }

    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    BufferPool& bufpol = lib.BUFPOL;
    int64_t remaining = total;
    std::size_t next = 0;
    int32_t record = IREC;
    int word = IWRD;
    while (remaining > 0) {
        // One pass stays within one record. Ten words starting at word kRecordWords - 1 go as 2
        // words here, then 8 from word 1 of the next record.
        const int count = static_cast<int>(std::min<int64_t>(kRecordWords + 1 - word, remaining));
        const int last = word + count - 1;
        // kEndWritten is the address just after the last word written, so latend means that no
        // word beyond this piece has been written yet.
        const bool latend = iflWord(IFLTAB, ifl::kEndWritten) <= addressOf(record, last);

        int n = pool::find(lib, record, handle);
        const bool held = n != 0;
        if (!held) {
            n = chooseBuffer(lib, iflWord(IFLTAB, ifl::kMxrec));
            // Must come before the buffer is refilled, since its old words are lost below.
            request::writeBack(lib, IFLTAB, Kind::Put, n, record);
        }
        if (messageAt(lib, msg::kTraceDetail)) {
            writeMessage(lib, "----ZPTREC, Record:" + fmtInt(record, 8) +
                                  "  JBUFF:" + fmtInt(n, 3) + "  LATEND:" + fmtLogical(latend, 2));
        }
        PoolBuffer& b = bufpol.buffer(n);
        if (!held) {
            // A piece from word 1 that reaches the written end needs no read. Neither does one
            // covering the whole record, as every word is replaced. Any other piece reads the
            // record first, so that the words around it keep their values.
            if (latend && word == 1) {
                // Nothing was written here yet: no read, the rest is zero.
                std::fill(b.words.begin() + last, b.words.end(), 0);
                if (messageAt(lib, msg::kTraceWords)) {
                    writeMessage(lib, "---ZPTREC;  Zeroing Rec:" + fmtInt(record, 8) +
                                          ", From:" + fmtInt(last + 1, 4));
                }
            } else if (word != 1 || last != kRecordWords) {
                b.currentRecord = -1;  // holds nothing until the read succeeds
                const PhysicalStatus read = PHYSRD(
                    lib,
                    {.HANDLE = handle, .IREC = record, .BUFFER = b.words, .NWORDS = kRecordWords});
                if (read.ISTAT > 0) {
                    request::readError(
                        lib, IFLTAB,
                        {.kind = Kind::Put, .IADD = IADD, .IREC = IREC, .IWRD = IWRD, .NUMB = NUMB},
                        record, read);
                }
            }
        }
        const auto from = b.words.begin() + (word - 1);
        if (fill) {
            std::fill_n(from, count, fillValue);
        } else {
            std::copy_n(IARRAY.begin() + static_cast<std::ptrdiff_t>(next), count, from);
            next += static_cast<std::size_t>(count);
        }
        // The new words stay in the pool, marked for a later write; the file is not touched here.
        b.writeFlag = 1;
        b.currentRecord = record;
        b.unit = handle;
        if (LSAVE) {
            b.saveRecord = true;
        }
        bufpol.JBUFF = static_cast<int16_t>(n);
        remaining -= count;
        ++record;
        word = 1;
    }

    int32_t& endWritten = iflWord(IFLTAB, ifl::kEndWritten);
    // Writing 20 words at address 101 gives 121. The maximum keeps a rewrite of earlier words from
    // pulling the end back, which would make latend true for records that still hold data.
    endWritten = std::max(endWritten, saturate(static_cast<int64_t>(IADD) + total));
    request::traceExit(lib, IFLTAB, Kind::Put);
}

}  // namespace kavri
