// ZOPEN of a file other programs use at the same time: the open holds the
// file in use until ZCLOSE, waits while another program replaces the file
// and then opens the replacement, and lays a new file out only when no other
// program has laid it out first.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "dbstore/library_state.h"
#include "platform/file_locks.h"
#include "platform/lock_waiters.h"
#include "rbx_fixture.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

using namespace std::chrono_literals;

class SharedOpenTest : public RbxTest {
  protected:
    // The lock another program sees on the range of the file.
    int seenLock(const std::string& name, LockRange range) {
        const int fd = ::open(path(name).c_str(), O_RDWR | O_CLOEXEC);
        const int type = conflictingFileLock(fd, range, LockKind::exclusive);
        ::close(fd);
        return type;
    }

    // A database file holding one day of series /A/B/C//1HOUR/F/.
    Bytes fileWithSeries(const std::string& name, float first) {
        Table t = zopen(name);
        std::vector<float> v;
        for (int i = 0; i < 24; ++i) v.push_back(first + static_cast<float>(i));
        const int16_t istat = ZSRTSX(lib, t,
                                     {.pathname = "/A/B/C//1HOUR/F/",
                                      .startDate = "01JAN1999",
                                      .startTime = "0100",
                                      .NVALS = 24,
                                      .values = v,
                                      .units = "IN",
                                      .type = "PER-CUM"});
        EXPECT_EQ(istat, 0);
        ZCLOSE(lib, t);
        return readFile(path(name));
    }

    // ZOPEN of name in a child process, after which check runs on the
    // opened table and the lines the open wrote; the child's exit status is
    // 0 when both succeed. The
    // child first closes its copy of the descriptor notOurs, whose locks
    // are the parent's.
    pid_t openInChild(const std::string& name, int notOurs,
                      const std::function<bool(Table&, const std::string&)>& check) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(notOurs);
            int code = 1;
            try {
                startAfresh(lib);
                std::string messages;
                setMessageSink(lib, [&](int32_t, const std::string& l) { messages += l + "\n"; });
                Table t{};
                int32_t status = -1;
                ZOPEN(lib, t, path(name).string(), status);
                if (status == 0 && check(t, messages)) code = 0;
            } catch (...) {
            }
            ::_exit(code);
        }
        return pid;
    }

    static int exitStatus(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    static void waitUntilWaitedFor(const std::filesystem::path& file) {
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (!lockWaitedFor(file) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(2ms);
        }
    }

    // The first value of the series in the opened file.
    float firstValue(Table& t) {
        const RegularRead read = readRegularTimeSeries(lib, t,
                                                       {.pathname = "/A/B/C//1HOUR/F/",
                                                        .startDate = "01JAN1999",
                                                        .startTime = "0100",
                                                        .NVALS = 1});
        const RegularSeries& s = read.series;
        const int16_t istat = read.ISTAT;
        return istat == 0 ? s.values[0] : -1.0f;
    }
};

TEST_F(SharedOpenTest, AnOpenHoldsTheFileInUseUntilItIsClosed) {
    Table t = zopen("USED.RBX");
    EXPECT_EQ(seenLock("USED.RBX", LockRange::inUse), F_RDLCK);
    EXPECT_EQ(seenLock("USED.RBX", LockRange::writes), F_UNLCK);
    ZCLOSE(lib, t);
    EXPECT_EQ(seenLock("USED.RBX", LockRange::inUse), F_UNLCK);

    // A file the open refuses is given back too.
    writeFile(path("TEXT.RBX"), Bytes(600, 'x'));
    zopen("TEXT.RBX", kNotDatabaseFile);
    EXPECT_EQ(seenLock("TEXT.RBX", LockRange::inUse), F_UNLCK);
}

TEST_F(SharedOpenTest, AnOpenWaitsWhileTheFileIsReplacedAndOpensTheReplacement) {
    fileWithSeries("OLD.RBX", 1.0f);
    const Bytes replacement = fileWithSeries("NEW.RBX", 50.0f);
    // Another program replaces the file, holding it in use exclusively.
    const int replacer = ::open(path("OLD.RBX").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(tryFileLock(replacer, LockRange::inUse, LockKind::exclusive), 0);
    const pid_t child = openInChild("OLD.RBX", replacer, [this](Table& t, const std::string&) {
        return firstValue(t) == 50.0f;
    });
    ASSERT_GT(child, 0);
    waitUntilWaitedFor(path("OLD.RBX"));
    writeFile(path("COPY.RBX"), replacement);
    std::filesystem::rename(path("COPY.RBX"), path("OLD.RBX"));
    ::close(replacer);
    EXPECT_EQ(exitStatus(child), 0);
}

TEST_F(SharedOpenTest, OfTwoRunsThatFoundNoFileOnlyTheFirstLaysItOut) {
    const Bytes laidOut = fileWithSeries("FIRST.RBX", 7.0f);
    // The first run has made the empty file and lays it out under the write
    // lock; the second finds the file empty and waits for that lock.
    writeFile(path("BOTH.RBX"), {});
    const int first = ::open(path("BOTH.RBX").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(tryFileLock(first, LockRange::writes, LockKind::exclusive), 0);
    const pid_t second = openInChild("BOTH.RBX", first, [this](Table& t, const std::string& lines) {
        return lines.find("Existing File Opened") != std::string::npos && firstValue(t) == 7.0f;
    });
    ASSERT_GT(second, 0);
    waitUntilWaitedFor(path("BOTH.RBX"));
    ASSERT_EQ(::pwrite(first, laidOut.data(), laidOut.size(), 0),
              static_cast<ssize_t>(laidOut.size()));
    ::close(first);
    EXPECT_EQ(exitStatus(second), 0);
    EXPECT_EQ(readFile(path("BOTH.RBX")), laidOut);
}

}  // namespace
}  // namespace kavri::test
