// Operations on the pool of record buffers shared by ZGTREC, ZPTREC and
// ZBDUMP. Buffers are numbered 1..6.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "dbstore/library_state.h"

namespace kavri::pool {

// The highest-numbered buffer holding record of the file with handle; 0 if none.
int find(LibraryState& lib, int32_t record, int32_t handle);

// The lowest-numbered buffer that is not pinned; 0 if every buffer is.
int firstUnpinned(LibraryState& lib);

// Writes buffer n to its record's slot in its own file and marks it clean.
// False (with the statuses) when the record was not written completely.
bool write(LibraryState& lib, int n, int32_t& istat, int32_t& istat2);

// Unpins buffer n and empties it.
void release(LibraryState& lib, int n);

// The trace rows of the pool, each with a value per buffer.
enum class Row { CurrentRecord, Unit, SaveRecord, WriteFlags, LockFlags };
void writeRows(LibraryState& lib, std::initializer_list<Row> rows);
void writeAllRows(LibraryState& lib);

// The Current Records of all buffers, for error messages.
std::string currentRecords(LibraryState& lib);

}  // namespace kavri::pool
