// A child process started with posix_spawn, its standard output read line by
// line through a pipe, killed and waited for by the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kavri::test {

class ChildProcess {
  public:
    // Starts program with the arguments (argv[0] is the program) in dir, its
    // standard input from /dev/null, its standard error discarded unless
    // keepStderr, or written to the file stderrFile when that is given.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& dir = "", bool keepStderr = false,
                 const std::string& stderrFile = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next whole line of standard output (without its newline), or
    // nothing at the end of the output or after the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

    void kill(int signal);

    // Waits for the end; the exit status, or 128 + the signal that ended it.
    int wait();

    // The rest of standard output as whole lines (a last line without its
    // newline is dropped: it was cut off); waits for the end first.
    std::vector<std::string> remainingLines();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::optional<int> status_;
};

}  // namespace kavri::test
