// Decoding a compressed data section from its compression header, as a
// check of both: the header must be well formed and the data must hold
// every value it announces.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::rbxmnt {

// True, the values and the header's scheme when the header and data decode;
// false and the reason otherwise.
bool decodeCompressed(LibraryState& lib, std::span<const int32_t> header,
                      std::span<const int32_t> data, std::vector<float>& values, int16_t& scheme,
                      std::string& why);

}  // namespace kavri::rbxmnt
