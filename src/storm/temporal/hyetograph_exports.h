// Where TMPDST hands the finished hyetograph besides the punch file: the
// database write of a basin pass with a ZW card. The driver's build fills
// in the routines it has; tests give their own to watch the calls.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "records/context.h"

namespace kavri {

struct HyetographExports {
    // Stores VAL(1..N), intervals of TINT minutes, under the basin NAME in the
    // database file. Empty: nothing is stored.
    std::function<void(ProgramContext&, std::span<const float> VAL, int16_t N,
                       const std::string& NAME, float TINT)>
        WRRBX;
};

// The exports of this build: the database write of the ZW card.
HyetographExports builtHyetographExports();

}  // namespace kavri
