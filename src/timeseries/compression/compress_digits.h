// Three-significant-digit coding: every value becomes a 16-bit code
// E x 1024 + m with v = +-m x 10^(E - 15) (E + 32 for a negative value), or
// one of the codes 1001..1005 for zero and for values too small or too large
// to code. Codes are stored low byte first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::compress {

// SIGENC's answer for a value that is not a number.
inline constexpr int32_t kNoCode = -1;

// SIGENC: SIGnificant digits ENCoded.
// The code of v (0..65535), or kNoCode when v is not a number.
int32_t SIGENC(float v);

// SIGDEC: SIGnificant digits DECoded.
// Decodes a code into value; false for a code below 1024 other than
// 1001..1005, which leaves value as it was.
bool SIGDEC(int32_t code, float& value);

// SIGCMP: SIGnificant digits CoMPression.
// Codes values into data(1..NRB), NRB = ceil(2 x count / 4). status -1 when
// that exceeds maxData or a value is not a number.
void SIGCMP(LibraryState& lib, std::span<const float> values, std::span<int32_t> data,
            int32_t maxData, int32_t& NRB, int16_t& status);

// Data words count codes need.
int32_t digitsWords(int32_t count);

// Decodes count codes; a code that means nothing gives nullopt.
void decodeDigits(LibraryState& lib, std::span<const int32_t> data, int32_t count,
                  std::vector<std::optional<float>>& out);

}  // namespace kavri::compress
