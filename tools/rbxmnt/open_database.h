// Opening a database file through the library, with the reasons ZOPEN
// gives for refusing one turned into messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dbstore/constants.h"
#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::rbxmnt {

using Table = std::array<int32_t, kIfltabProgram>;

// Opens the file (already resolved by name) for reading only, or for
// writing, where a new file is created with the size and table kind set
// before. Throws CommandError when ZOPEN refuses it.
void openDatabase(LibraryState& lib, Table& table, const std::string& path, bool readOnly);

}  // namespace kavri::rbxmnt
