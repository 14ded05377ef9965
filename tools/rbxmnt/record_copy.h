// Copying records from a file on disk into a file open through the
// library: each keeps its pathname, version, program name, last-written
// date and time, tag, data type, compression scheme, quality indicator,
// precision and number of values, and its headers and data word for word.
#pragma once

#include "dbstore/library_state.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/record_info.h"

namespace kavri::rbxmnt {

// Writes the record as a new record of the target, whose file must be
// locked and must not hold the pathname yet.
void copyRecord(LibraryState& lib, Table& target, const FileImage& source,
                const RecordInfo& record);

}  // namespace kavri::rbxmnt
