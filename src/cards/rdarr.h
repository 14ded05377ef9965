// RDARR: an array of values from consecutive card records of one code, ten
// values to a record.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "records/context.h"

namespace kavri {

// RDARR: ReaD an ARRay of cards.
// A(1..) from the record at hand and the records of the same code that
// follow it. MAXN is the capacity (no more than A holds).
//
// N <= 0 on entry (open count, BX and BY): every record of the code is read
// until MAXN values are in; N := the position of the last non-zero value read
// (0 if all are zero). One more record of the code after MAXN values is read
// without its values and reported as ERROR 19; N is then left as it was.
//
// N > 0 (fixed count, SI): records of the code until N values are read; when
// another code comes first the remaining values become 0. N is not changed;
// a further record of the code is left unread.
//
// afterFirstHeading, when given, runs once the first record's heading has
// been read and before its values are (a message about the group then shows
// the group's first card number).
void RDARR(ProgramContext& ctx, std::span<float> A, int16_t& N, int16_t MAXN, int16_t& NERR,
           const std::function<void()>& afterFirstHeading = {});

}  // namespace kavri
