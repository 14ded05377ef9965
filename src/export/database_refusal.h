// A database file the library refused to open, said in words: what the file
// is and why it cannot be used.
#pragma once

#include <cstdint>
#include <string>

namespace kavri {

// The reason for ZOPEN's status (not 0): "it is not a database file ..." and
// the like; a status this program does not know is given as its number.
std::string databaseRefusal(int32_t status);

}  // namespace kavri
