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

// A signal (SIGINT, SIGTERM, SIGHUP) that arrived while a database file was
// being written and was held until the file was consistent again. what()
// says what was being done and how it ended, for standard error ("SIGTERM
// received while storing /A/B/C//5MIN/F/ in STORMS.RBX; the series is
// stored"); the exit status is 128 + the signal number. beforeWriting: the
// signal ended the wait for the file's lock, and nothing was written.
class SignalStop : public ProgramStop {
  public:
    SignalStop(int signal, std::string message, bool beforeWriting)
        : ProgramStop(std::move(message), 128 + signal),
          signal_(signal),
          beforeWriting_(beforeWriting) {}
    int signal() const { return signal_; }
    bool beforeWriting() const { return beforeWriting_; }

  private:
    int signal_;
    bool beforeWriting_;
};

}  // namespace kavri
