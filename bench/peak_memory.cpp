// kavri_peak_memory [PROGRAM] [KEYWORD=value...] [BASINS...]: runs the
// program on the benchmark deck of each number of basins (default 1, 100 and
// 1000), each run a child process in a fresh directory, with the keywords
// given added to its command line (J=results.json, say), and prints the
// child's peak resident set (getrusage's ru_maxrss through wait4), its CPU
// time and wall time.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_run.h"
#include "synthetic_deck.h"

namespace {

struct ChildRun {
    int status = -1;
    long maxRssKiB = 0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

ChildRun runChild(const std::string& program, const std::vector<std::string>& keywords,
                  const kavri::bench::RunDirectory& dir) {
    std::vector<std::string> args = kavri::bench::RunDirectory::arguments();
    args.insert(args.begin(), program);
    args.insert(args.end(), keywords.begin(), keywords.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildRun run;
    std::fflush(stdout);  // or the child would print it again
    // The child's peak counts the pages it shares with this process until its
    // exec, so the memory freed after writing the deck goes back to the
    // system first; otherwise a bigger deck would show as a bigger peak.
    ::malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        // The console message is not wanted here.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssKiB = usage.ru_maxrss;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = KAVRI_PROGRAM;
    std::vector<int> counts;
    std::vector<std::string> keywords;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*end == '\0' && n >= 1 && n <= 9999) {
            counts.push_back(static_cast<int>(n));
        } else if (std::string(argv[i]).find('=') != std::string::npos) {
            keywords.push_back(argv[i]);
        } else {
            program = argv[i];
        }
    }
    if (counts.empty()) counts = {1, 100, 1000};

    std::printf("%8s %14s %10s %10s %6s\n", "basins", "peak RSS KiB", "CPU s", "wall s", "exit");
    int worst = 0;
    for (const int n : counts) {
        const kavri::bench::RunDirectory dir(kavri::bench::deckCards(n));
        const ChildRun run = runChild(program, keywords, dir);
        std::printf("%8d %14ld %10.3f %10.3f %6d\n", n, run.maxRssKiB, run.cpuSeconds,
                    run.wallSeconds, run.status);
        if (run.status != 0) worst = 1;
    }
    return worst;
}
