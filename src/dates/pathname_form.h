// Forming a pathname /A/B/C/D/E/F/ from its six parts. A part is at most 32
// characters (longer ones are cut) and is trimmed of leading and trailing
// blanks; an empty part leaves "//". A pathname is at most 80 characters:
// when a part would not leave room for its closing slash, the part is cut and
// the slashes still missing take the last positions, so that the pathname
// keeps its seven slashes and has length 80; later parts are lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

inline constexpr int kMaxPathname = 80;
inline constexpr int kMaxPart = 32;

// The six parts PTHFRM joins; the pathname and its length stay output
// arguments, as for PTHFRL.
struct PthfrmRequest {
    std::string_view a{};
    std::string_view b{};
    std::string_view c{};
    std::string_view d{};
    std::string_view e{};
    std::string_view f{};
};

// PTHFRM: PaTHname FoRMed.
// The pathname is blank-padded to its length; length is the position of the
// seventh slash. A pathname text shorter than 80 characters is limited to its
// own length in place of 80.
void PTHFRM(const PthfrmRequest& parts, std::string& pathname, int16_t& length);

// The six parts and the number of characters taken from each. The pathname
// and its length are written as by PTHFRM.
struct PthfrlRequest {
    std::string_view a{};
    int16_t na = 0;
    std::string_view b{};
    int16_t nb = 0;
    std::string_view c{};
    int16_t nc = 0;
    std::string_view d{};
    int16_t nd = 0;
    std::string_view e{};
    int16_t ne = 0;
    std::string_view f{};
    int16_t nf = 0;
};

// PTHFRL: PaTHname FoRmed from part Lengths.
// As PTHFRM from the first na, nb, .. nf characters of the parts; a length
// above 32 counts as 32, one of 0 or less gives an empty part.
void PTHFRL(const PthfrlRequest& parts, std::string& pathname, int16_t& length);

}  // namespace kavri
