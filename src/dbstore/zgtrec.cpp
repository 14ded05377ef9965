// Reading words through the buffer pool.
#include <algorithm>
#include <stdexcept>

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/record_request.h"
#include "dbstore/request_errors.h"

namespace kavri {

// Copies NUMB words starting at file address IADD into IARRAY, one record at a time. A record
// already in the pool is copied from there, and otherwise it is read into a buffer first. LSAVE
// asks for the buffers used to be marked as saved.
void ZGTREC(LibraryState& lib, Ifltab IFLTAB, std::span<int32_t> IARRAY, int32_t NUMB, int32_t IADD,
            bool LSAVE) {
    const auto [IREC, IWRD] = request::begin(lib, IFLTAB, request::Kind::Get, IADD, NUMB, LSAVE);

    const int64_t fileSize = permWord(IFLTAB, perm::kFileSize);
    const bool multiUser = iflWord(IFLTAB, ifl::kKmult) == kMultiUserMode;
    // The upper limit applies in multi-user mode only, and allows kReadSlack words beyond the
    // recorded file size.
    if (IADD <= 0 || (multiUser && IADD > fileSize + kReadSlack)) {
        request::badAddress(
            lib, IFLTAB,
            {.kind = request::Kind::Get, .IADD = IADD, .IREC = IREC, .IWRD = IWRD, .NUMB = NUMB});
    }
    // A zero or negative NUMB passes this test, and the loop below then copies nothing.
    if (NUMB > 0 && IARRAY.size() < static_cast<std::size_t>(NUMB)) {
        throw std::out_of_range("ZGTREC: array shorter than the words asked for");
    }

    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    BufferPool& bufpol = lib.BUFPOL;
    int32_t remaining = NUMB;
    std::size_t next = 0;
    int32_t record = IREC;
    int word = IWRD;
    while (remaining > 0) {
        // Takes what is left of the current record or what is still wanted, whichever is less.
        // Starting at word kRecordWords - 1 with 5 words wanted, the first pass copies 2 and the
        // second copies 3 from word 1 of the next record.
        const int count = std::min(kRecordWords + 1 - word, remaining);
        int n = pool::find(lib, record, handle);
        if (n == 0) {
            n = pool::firstUnpinned(lib);
            // Buffer numbers start at 1, so 0 means that no unpinned buffer was found. ZBDUMP is
            // called once and the search repeated before a locked buffer is taken.
            if (n == 0) {
                ZBDUMP(lib, IFLTAB, 1);
                n = pool::firstUnpinned(lib);
                if (n == 0) {
                    n = kBufferCount;  // only locked buffers remain
                }
            }
            // This has to come before PHYSRD, which overwrites the buffer's words and would lose
            // any change still waiting in them.
            request::writeBack(lib, IFLTAB, request::Kind::Get, n, record);
            PoolBuffer& chosen = bufpol.buffer(n);
            chosen.currentRecord = -1;  // holds nothing until the read succeeds
            const PhysicalStatus read = PHYSRD(
                lib,
                {.HANDLE = handle, .IREC = record, .BUFFER = chosen.words, .NWORDS = kRecordWords});
            // Record 1 of an empty file reads as zeros instead of failing. A short transfer on a
            // later record, or another nonzero status, goes to readError.
            if (read.ISTAT == kShortTransfer && record == 1) {
                chosen.words.fill(0);  // a new, empty file
            } else if (read.ISTAT != 0) {
                request::readError(lib, IFLTAB,
                                   {.kind = request::Kind::Get,
                                    .IADD = IADD,
                                    .IREC = IREC,
                                    .IWRD = IWRD,
                                    .NUMB = NUMB},
                                   record, read);
            }
            // Record and handle together are what pool::find is asked for, so they are filled in
            // once the words are in place.
            chosen.currentRecord = record;
            chosen.unit = handle;
        }
        PoolBuffer& b = bufpol.buffer(n);
        std::copy_n(b.words.begin() + (word - 1), count,
                    IARRAY.begin() + static_cast<std::ptrdiff_t>(next));
        // The mark is only ever set here. A call with LSAVE false leaves an earlier mark standing.
        if (LSAVE) {
            b.saveRecord = true;
        }
        // After the loop JBUFF names the buffer that supplied the last words copied.
        bufpol.JBUFF = static_cast<int16_t>(n);
        next += static_cast<std::size_t>(count);
        remaining -= count;
        ++record;
        word = 1;
    }
    request::traceExit(lib, IFLTAB, request::Kind::Get);
}

}  // namespace kavri
