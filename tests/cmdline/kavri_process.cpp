/*
 * Starts the built program as a child process, feeds it input, collects what it writes and reports
 * how it ended. Both runKavri forms build an argument array and hand it to a pipe or
 * pseudo-terminal runner, which forks, writes the whole input, drains both output streams and only
 * then waits for the child. Each side must close the descriptor ends it does not use, since an end
 * left open would hide the end of file that the other side waits for. The rest prepares and
 * inspects the temporary directories in which such runs take place.
 */
#include "kavri_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kavri::testing {

namespace fs = std::filesystem;

namespace {

// A run that hangs (a prompt nobody answers) is killed after this long, so
// the test fails instead of blocking; it is no measure of speed.
constexpr int kHangGuardMilliseconds = 60000;

// The pointers returned point into storage, which must outlive them and stay unchanged. All
// strings are added before the first pointer is taken, because a growing vector may move them. The
// closing null pointer is what execv needs to find the end.
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& arguments,
                          std::vector<std::string>& storage) {
    storage.clear();
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

// A write may take only part of the data, so the loop goes on from what was accepted, and repeats
// a call that a signal interrupted.
void writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the program has gone; what it did not read is lost
        done += static_cast<std::size_t>(n);
    }
}

// Reads the descriptors until both are closed (or give EIO, as a terminal's
// master does when the program has gone), or the hang guard fires.
bool drain(int outFd, int errFd, std::string& out, std::string& err) {
    struct Stream {
        int fd;
        std::string* text;
    };
    // Entry i here matches entry i of the poll list rebuilt in each round; a stream leaves the
    // list when it ends.
    std::vector<Stream> open = {{outFd, &out}, {errFd, &err}};
    int waited = 0;
    while (!open.empty()) {
        std::vector<pollfd> fds;
        for (const Stream& s : open) fds.push_back({s.fd, POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), 1000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            // Counts only polls that brought nothing and is never reset, so sixty silent seconds
            // over the whole run, not necessarily in a row, end it. The false result makes the
            // caller kill the program.
            waited += 1000;
            if (waited >= kHangGuardMilliseconds) return false;
            continue;
        }
        // Goes from the back so that erasing entry i moves only entries already handled, and the
        // lower indexes still match the poll list.
        for (std::size_t i = fds.size(); i-- > 0;) {
            // Any event leads to a read, not only POLLIN: a hang-up is noticed by reading until
            // the end or an error is returned.
            if (fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                open[i].text->append(buffer, static_cast<std::size_t>(n));
            } else if (!(n < 0 && errno == EINTR)) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return true;
}

// Collects the child so that no zombie stays behind. A program ended by a signal, including the
// kill sent here, gives -1. The parameter hides the system call's name, hence the "::".
int waitFor(pid_t pid, bool kill) {
    if (kill) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs in the child only. It leaves by _exit so that the test's own exit handlers and buffered
// output, copied by fork, do not run or appear twice. The directory is changed first, so a
// relative program path would be looked up from dir.
[[noreturn]] void execIn(const fs::path& dir, char** argv) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv);
    ::_exit(127);
}

ProcessResult runWithPipe(const fs::path& dir, char** argv, const std::string& input,
                          const RunSetting& setting = {}) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // The copies on 0, 1 and 2 remain. If the child kept in[1], it would hold its own input
        // open and never read an end of file.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        // Replaces the pipe as standard output, so the result's out stays empty. The file must
        // already exist, as it is opened without O_CREAT, and a relative name is taken from the
        // test's directory because the change to dir comes later.
        if (!setting.stdoutFile.empty()) {
            const int file = ::open(setting.stdoutFile.c_str(), O_WRONLY);
            if (file < 0) ::_exit(125);
            ::dup2(file, 1);
            ::close(file);
        }
        // Done after the fork, so the variables, which replace existing ones of the same name,
        // never reach the test process.
        for (const auto& [name, value] : setting.environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        execIn(dir, argv);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::signal(SIGPIPE, SIG_IGN);
    // With SIGPIPE ignored, a program that exits without reading its input makes the write fail
    // instead of ending the test process.
    writeAll(in[1], input);
    ::close(in[1]);
    ProcessResult result;
    const bool finished = drain(out[0], err[0], result.out, result.err);
    ::close(out[0]);
    ::close(err[0]);
    result.exitStatus = waitFor(pid, !finished);
    return result;
}

// The child sees a terminal on its input and output, while its standard error goes through a pipe
// so that the two can be told apart.
ProcessResult runWithTerminal(const fs::path& dir, char** argv, const std::string& input) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    const std::string slaveName = ::ptsname(master);
    // Echo off before the program starts, so the output holds only what it
    // wrote itself.
    const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    termios modes{};
    ::tcgetattr(slave, &modes);
    // Only the echo flags are cleared. Line mode stays on, which is what turns a typed "\x04" into
    // an end of file.
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    ::tcsetattr(slave, TCSANOW, &modes);
    int err[2];
    if (::pipe(err) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        // The child leads a new session by now and opens without O_NOCTTY, so this can become its
        // controlling terminal.
        const int tty = ::open(slaveName.c_str(), O_RDWR);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(err[1], 2);
        for (int fd : {tty, slave, master, err[0], err[1]}) ::close(fd);
        execIn(dir, argv);
    }
    ::close(slave);
    ::close(err[1]);
    // Typed input waits in the terminal's line queue until the program reads
    // it; the final end-of-file ends any read that is still waiting.
    writeAll(master, input + "\x04");
    ProcessResult result;
    const bool finished = drain(master, err[0], result.out, result.err);
    ::close(master);
    ::close(err[0]);
    result.exitStatus = waitFor(pid, !finished);
    // The terminal turns each "\n" written into "\r\n"; dropping the "\r" lets one expected text
    // serve both kinds of run.
    result.out.erase(std::remove(result.out.begin(), result.out.end(), '\r'), result.out.end());
    return result;
}

}  // namespace

ProcessResult runKavri(const fs::path& dir, const std::vector<std::string>& arguments,
                       const std::string& input, Stdin stdinKind) {
    std::vector<std::string> storage;
    std::vector<char*> argv = argvOf(KAVRI_BINARY_DIR "/kavri", arguments, storage);
    return stdinKind == Stdin::Pipe ? runWithPipe(dir, argv.data(), input)
                                    : runWithTerminal(dir, argv.data(), input);
}

ProcessResult runKavri(const fs::path& dir, const std::vector<std::string>& arguments,
                       const std::string& input, const RunSetting& setting) {
    std::vector<std::string> storage;
    std::vector<char*> argv = argvOf(KAVRI_BINARY_DIR "/kavri", arguments, storage);
    return runWithPipe(dir, argv.data(), input, setting);
}

TempDir::TempDir() {
    // A string that can be changed, because mkdtemp writes the name it chose over the six X's.
    std::string pattern = (fs::temp_directory_path() / "kavri-cmdline-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The form with an error code is used so that a failed removal does not throw from the
    // destructor.
    fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::exists(const std::string& name) const {
    return fs::exists(path_ / name);
}

std::vector<std::string> TempDir::files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(path_)) {
        names.push_back(e.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting lets tests compare with a plain list.
    std::sort(names.begin(), names.end());
    return names;
}

// The directory must not hold a KAVRIT.DAT yet, since copy_file throws when its target exists.
void installTables(const fs::path& dir) {
    const fs::path shipped = fs::path(KAVRI_SOURCE_DIR) / "data" / "KAVRIT.DAT";
    if (fs::exists(shipped)) {
        fs::copy_file(shipped, dir / "KAVRIT.DAT");
        return;
    }
    std::ofstream out(dir / "KAVRIT.DAT");
    std::string tenFields, nineFields;
    for (int i = 0; i < 10; ++i) tenFields += "     0.0";
    // Dropping one field of eight characters leaves nine, so each row is a line of 80 characters
    // and one of 72. Five tables of one heading and 33 rows give 5 * (1 + 66) = 335 lines.
    nineFields = tenFields.substr(8);
    for (int table = 0; table < 5; ++table) {
        out << " TABLE\n";
        for (int row = 0; row < 33; ++row) out << tenFields << '\n' << nineFields << '\n';
    }
}

}  // namespace kavri::testing
