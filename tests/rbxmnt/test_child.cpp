/*
 * Starts a program with posix_spawnp's plain sibling posix_spawn and follows it through waitpid
 * until its end is known. The constructor sets up directory, streams and signals before the
 * program runs. A child's end can be collected just once, so whichever of stop, ended and wait
 * sees it first stores it in end_ and sets reaped_; those three then answer from there without
 * asking the system again. The destructor relies on the same flag to leave a collected child
 * alone.
 */
#include "test_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace kavri::test {

TestChild::TestChild(const std::string& program, const std::filesystem::path& dir,
                     const std::vector<std::string>& args, const std::string& tag,
                     const std::string& input)
    : errFile_(dir / (tag + ".err")) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so `all` must be complete before this loop and
    // live until the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outFile = (dir / (tag + ".out")).string();
    const std::string errFile = errFile_.string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so a relative `input` is opened from `dir`.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The signals the test sends take their default action until the
    // program installs its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    // A blocked signal stays blocked across exec, so the test's own mask must not reach the child.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The error comes back as the result, not in errno. Both objects are destroyed before the
    // throw, so a failed start leaks neither.
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
}

TestChild::~TestChild() {
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

void TestChild::signal(int number) const {
    ::kill(pid_, number);
}

bool TestChild::stop() {
    if (reaped_) return false;
    ::kill(pid_, SIGSTOP);
    int status = 0;
    pid_t got = -1;
    // WUNTRACED reports a stopped child too, without collecting it: after true, a later wait still
    // gets its end.
    while ((got = ::waitpid(pid_, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (got == pid_ && WIFSTOPPED(status)) return true;
    reaped_ = true;
    end_ = {WIFSIGNALED(status), WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)};
    return false;
}

bool TestChild::ended() {
    if (reaped_) return true;
    int status = 0;
    // With WNOHANG the result is 0 while the child runs.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    reaped_ = true;
    end_ = {WIFSIGNALED(status), WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)};
    return true;
}

TestChild::End TestChild::wait() {
    if (!reaped_) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        // Killed by SIGKILL gives {true, 9}; exit(143) gives {false, 143}.
        end_ = {WIFSIGNALED(status), WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)};
    }
    return end_;
}

std::string TestChild::err() const {
    std::ifstream in(errFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kavri::test
