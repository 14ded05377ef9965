// A program (build/rbxmnt, build/kavri) as a child process of the test,
// started in a directory with its standard input from a file (/dev/null by
// default) and its standard output and error in files TAG.out and TAG.err
// there, sent signals and waited for.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kavri::test {

inline const std::string kRbxmntProgram = KAVRI_BINARY_DIR "/rbxmnt";
inline const std::string kKavriProgram = KAVRI_BINARY_DIR "/kavri";

class TestChild {
  public:
    struct End {
        bool signalled = false;  // ended by a signal, not by exit
        int code = -1;           // the exit status, or the signal's number
    };

    TestChild(const std::string& program, const std::filesystem::path& dir,
              const std::vector<std::string>& args, const std::string& tag = "child",
              const std::string& input = "/dev/null");
    // Kills and waits for a child still running.
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    void signal(int number) const;
    // Stops it with SIGSTOP and returns once it is stopped (SIGCONT goes on);
    // false when it has ended instead.
    bool stop();
    // It has ended (does not wait).
    bool ended();
    End wait();
    // Its standard error so far.
    std::string err() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path errFile_;
    bool reaped_ = false;
    End end_;
};

}  // namespace kavri::test
