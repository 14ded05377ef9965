// The program build/rbxmnt as a child process of the test, started in a
// directory with its standard input from /dev/null and its standard output
// and error in files there, sent signals and waited for.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kavri::test {

class RbxmntChild {
  public:
    struct End {
        bool signalled = false;  // ended by a signal, not by exit
        int code = -1;           // the exit status, or the signal's number
    };

    RbxmntChild(const std::filesystem::path& dir, const std::vector<std::string>& args,
                const std::string& tag = "child");
    // Kills and waits for a child still running.
    ~RbxmntChild();
    RbxmntChild(const RbxmntChild&) = delete;
    RbxmntChild& operator=(const RbxmntChild&) = delete;

    void signal(int number) const;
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
