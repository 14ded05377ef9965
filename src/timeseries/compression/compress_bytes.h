// Multi-byte fields laid over word arrays, least significant byte first, at
// byte positions counted from 1 (through WGETB and WPUTB, which check the
// positions against the array).
#pragma once

#include <cstdint>
#include <span>

#include "dbstore/library_state.h"

namespace kavri::compress {

// The count bytes from position on, as an unsigned number.
uint32_t getBytes(LibraryState& lib, std::span<const int32_t> words, int position, int count);

// Stores the low count bytes of value from position on.
void putBytes(LibraryState& lib, std::span<int32_t> words, int position, uint32_t value, int count);

// A 32-bit float held in four bytes from position on.
float getFloat(LibraryState& lib, std::span<const int32_t> words, int position);
void putFloat(LibraryState& lib, std::span<int32_t> words, int position, float value);

}  // namespace kavri::compress
