// A failure of the formatted-I/O layer that ends the run (a unit that is not
// connected, a system error while reading or writing a record), reported the
// way the run-time reports it: a message for standard output and a non-zero
// exit status.
#pragma once

#include <string>

#include "common/stop.h"

namespace kavri {

class IoRuntimeError : public ProgramStop {
  public:
    static constexpr int kExitStatus = 2;
    explicit IoRuntimeError(std::string message) : ProgramStop(std::move(message), kExitStatus) {}
};

// A record that could not be written, flushed or closed on an output: what
// was asked for was not all written.
class OutputWriteError : public ProgramStop {
  public:
    static constexpr int kExitStatus = 1;
    explicit OutputWriteError(std::string message) : ProgramStop(std::move(message), kExitStatus) {}
};

}  // namespace kavri
