/*
 * Finds, writes out, empties and prints the record buffers kept in the library state's BUFPOL. A
 * buffer is identified by its record number together with its unit, and its writeFlag tells
 * whether it still has to reach the file. Nothing here flushes implicitly, so a changed buffer has
 * to pass through write before release, which forgets the record number that write needs.
 */
#include "dbstore/buffer_pool.h"

#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri::pool {

namespace {
constexpr int kRowLabel = 16;
constexpr int kRowField = 8;

BufferPool& bufpol(LibraryState& lib) {
    return lib.BUFPOL;
}

std::string label(const char* text) {
    std::string s(text);
    // Pads or cuts to exactly 16 characters, so the values of all rows start in the same column; "
    // Current Record:" fills the width completely.
    s.resize(kRowLabel, ' ');
    return s;
}
}  // namespace

int find(LibraryState& lib, int32_t record, int32_t handle) {
    // Scanning from 6 down makes the highest number win when two buffers match. The handle is
    // compared too, because different files use the same record numbers.
    for (int n = kBufferCount; n >= 1; --n) {
        const PoolBuffer& b = bufpol(lib).buffer(n);
        if (b.currentRecord == record && b.unit == handle) {
            return n;
        }
    }
    return 0;
}

int firstUnpinned(LibraryState& lib) {
    for (int n = 1; n <= kBufferCount; ++n) {
        // Only the pin is tested: the buffer returned may still hold unwritten changes.
        if (!bufpol(lib).buffer(n).saveRecord) {
            return n;
        }
    }
    return 0;
}

bool write(LibraryState& lib, int n, int32_t& istat, int32_t& istat2) {
    PoolBuffer& b = bufpol(lib).buffer(n);
    const PhysicalStatus written = PHYSWR(
        lib,
        {.HANDLE = b.unit, .IREC = b.currentRecord, .BUFFER = b.words, .NWORDS = kRecordWords});
    istat = written.ISTAT;
    istat2 = written.ISTAT2;
    // On failure writeFlag stays set, so the buffer still counts as unwritten.
    if (istat != 0) {
        return false;
    }
    b.writeFlag = 0;
    return true;
}

void release(LibraryState& lib, int n) {
    PoolBuffer& b = bufpol(lib).buffer(n);
    b.saveRecord = false;
    // Records count from 1, so -1 matches no real record in find, although unit keeps its old
    // handle.
    b.currentRecord = -1;
}

std::string currentRecords(LibraryState& lib) {
    std::string s;
    for (const PoolBuffer& b : bufpol(lib).buffers) {
        s += fmtInt(b.currentRecord, kRowField);
    }
    return s;
}

void writeRows(LibraryState& lib, std::initializer_list<Row> rows) {
    for (Row row : rows) {
        std::string line;
        switch (row) {
            case Row::CurrentRecord:
                line = label(" Current Record:") + currentRecords(lib);
                break;
            case Row::Unit:
                line = label(" Unit:");
                for (const PoolBuffer& b : bufpol(lib).buffers) line += fmtInt(b.unit, kRowField);
                break;
            case Row::SaveRecord:
                line = label(" Save Record:");
                for (const PoolBuffer& b : bufpol(lib).buffers) {
                    line += fmtLogical(b.saveRecord, kRowField);
                }
                break;
            case Row::WriteFlags:
                line = label(" Write Flags:");
                for (const PoolBuffer& b : bufpol(lib).buffers)
                    line += fmtInt(b.writeFlag, kRowField);
                break;
            case Row::LockFlags:
                line = label(" Lock Flags:");
                for (const PoolBuffer& b : bufpol(lib).buffers) {
                    line += fmtLogical(b.lockFlag, kRowField);
                }
                break;
        }
        writeMessage(lib, line);
    }
}

void writeAllRows(LibraryState& lib) {
    writeRows(lib,
              {Row::CurrentRecord, Row::Unit, Row::SaveRecord, Row::WriteFlags, Row::LockFlags});
}

}  // namespace kavri::pool
