// The records a store changes, held back until the store is complete: while
// a process holds a file's write lock, a record written out of the buffer
// pool is kept here instead, and read from here; at the unlock the records
// go to the disk in order of their place in the file, adjacent new records
// in one gathered write, each record once however often the store changed
// it. The file's bytes after the store are those of one write per record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dbstore/library_state.h"

namespace kavri::pending {

// The record's bytes as they go to its slot (508, or 512 from the large
// offset on), kept for the handle's file.
void keep(LibraryState& lib, int32_t handle, int32_t record, std::span<const std::byte> bytes);

// The kept bytes of the record, when it is kept.
std::span<const std::byte> find(LibraryState& lib, int32_t handle, int32_t record);

// Writes the handle's kept records out and forgets them: the journal takes
// the old bytes of all of them first. 0, or the DOS error or
// kShortTransfer of the write that failed.
int32_t writeOut(LibraryState& lib, int32_t handle);

// Forgets the handle's kept records unwritten.
void drop(LibraryState& lib, int32_t handle);

}  // namespace kavri::pending
