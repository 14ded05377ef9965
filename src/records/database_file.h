// DBFILE: the database file's table, open flag, name and the last ZW card.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/zw_parts.h"

namespace kavri {

struct DBFILE {
    std::array<int32_t, 600> IFLTAB{};          // file table of the database file
    bool DBOPEN = false;                        // opened in this run
    std::string ZWTEXT = std::string(80, ' ');  // record positions 1-80 of the last ZW card
    // Name given for RBXFILE: file names of this platform may be 255 long.
    std::string DBNAME = std::string(255, ' ');
    // The pathname parts the ZW cards have set so far; they start afresh
    // when the file is opened.
    ZwParts keptParts;
    // Why the library refused to open the file, in words; empty when it did not.
    std::string refusal;
};

}  // namespace kavri
