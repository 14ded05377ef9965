// The crossings of a boundary with one ellipse, in the order met.
#pragma once

#include <array>
#include <cstdint>

#include "records/basin.h"

namespace kavri {

enum class Direction : uint8_t { Entry, Exit };

struct Crossings {
    // Two crossings per edge at most, and the entry that starts a traversal
    // again: a boundary of the largest size cannot fill the list.
    static constexpr int CAPACITY = 2 * BASIN::MAXBND + 1;

    // Entries 1..NI are held; the rest are left unset, as the list is made
    // for every isohyet that cuts the boundary and only its start is read.
    std::array<float, CAPACITY> T;  // parameter angle, [0, 2 pi)
    std::array<Direction, CAPACITY> DIRN;
    int16_t NI = 0;  // crossings held

    void add(float t, Direction direction) {
        if (NI >= CAPACITY) return;
        T[static_cast<std::size_t>(NI)] = t;
        DIRN[static_cast<std::size_t>(NI)] = direction;
        ++NI;
    }
};

}  // namespace kavri
