// A piece of a test run in a child process, for what changes the process
// itself (signal dispositions, resource limits).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kavri::test {

// Runs body in a child process and returns its wait status.
inline int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

}  // namespace kavri::test
