// A store the library does not make, or undoes: the file is damaged,
// replaced or removed, or a write failed and what the store had written was
// rolled back. The message (for standard error) names the file and says
// why; the file is as it was before the store. A caller that stores catches
// it and reports the store as not made; uncaught, it stops the program as
// the library's fatal errors do.
#pragma once

#include <string>

#include "common/stop.h"

namespace kavri {

class StoreRefused : public AbortRun {
  public:
    explicit StoreRefused(std::string message) : AbortRun(std::move(message)) {}
};

}  // namespace kavri
