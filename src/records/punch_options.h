// PUNOPT: the punch switch and the run-time format of the punched values.
#pragma once

#include <string>

namespace kavri {

struct PUNOPT {
    static constexpr std::size_t FMTLEN = 72;

    bool PUNON = false;
    std::string PUNFMT = std::string(FMTLEN, ' ');
};

}  // namespace kavri
