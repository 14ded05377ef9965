// Flattening a parsed format for output, so that writing a record walks an
// array of steps instead of a tree.
#pragma once

#include "common/format_program.h"

namespace kavri::format_detail {

// Nested loops a step program may hold: one for every nested group.
inline constexpr int kMaxLoops = kMaxNesting;

// The steps of a program: the same records as running its tree.
Steps compileSteps(const Program& program);

}  // namespace kavri::format_detail
