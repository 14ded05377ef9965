// Ending the run from deep inside a routine. Library code never calls exit:
// it throws one of these, and main turns it into the final message and the
// process's exit status. Tests can observe a fatal path by catching them.
#pragma once

#include <stdexcept>
#include <string>

namespace kavri {

// A plain stop of the run: message for standard output (may be empty) and the
// exit status.
class ProgramStop : public std::runtime_error {
public:
    ProgramStop(std::string message, int exitStatus)
        : std::runtime_error(std::move(message)), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

// A fatal error of the database library (ABORT): the library has already
// written its message; buffers are not flushed.
class AbortRun : public ProgramStop {
public:
    explicit AbortRun(std::string message) : ProgramStop(std::move(message), 1) {}
};

}  // namespace kavri
