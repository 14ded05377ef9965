// A signal that arrives during a store is held until the store has written
// the whole series and given the file's lock back; one that ends the wait
// for the lock stops the store with nothing written. Either way the store
// ends by SignalStop with exit status 128 + the signal number.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "platform/held_signals.h"
#include "platform/lock_waiters.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

using namespace std::chrono_literals;

class SignalDuringStoreTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        held_signals::install();
        held_signals::take();
    }
    // The write lock of the file as another program sees it.
    int otherWriteLock(const std::string& name) {
        const int fd = ::open(path(name).c_str(), O_RDWR | O_CLOEXEC);
        const int type = conflictingFileLock(fd, LockRange::writes, LockKind::exclusive);
        ::close(fd);
        return type;
    }
};

TEST_F(SignalDuringStoreTest, SignalIsHeldUntilEveryBlockIsWrittenAndUnlocked) {
    Table t{};
    open(t, "held");
    // SIGTERM as the first of the two blocks is written.
    bool raised = false;
    setMessageSink(lib, [&](int32_t unit, const std::string& line) {
        lines.push_back({unit, line});
        if (!raised && line.find("ZWRITE") != std::string::npos) {
            raised = true;
            ::raise(SIGTERM);
        }
    });
    const std::string p = "/A/B/C//1HOUR/F/";
    try {
        store(lib, t, p, "31JAN1999", "0100", counting(72));
        FAIL() << "the store did not stop";
    } catch (const SignalStop& stop) {
        EXPECT_EQ(stop.signal(), SIGTERM);
        EXPECT_EQ(stop.exitStatus(), 143);
        EXPECT_FALSE(stop.beforeWriting());
        EXPECT_EQ(std::string(stop.what()), "SIGTERM received while storing " + p + " in " +
                                                path("HELD.RBX").string() +
                                                "; the series is stored");
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(countLines(" -----RBX---ZWRITE Unit  71; Vers.   1:/A/B/C/01FEB1999/1HOUR/F/"), 1);
    EXPECT_FALSE(held_signals::holding());
    EXPECT_EQ(held_signals::pending(), 0);
    EXPECT_EQ(otherWriteLock("HELD.RBX"), F_UNLCK);
    EXPECT_EQ(iflWord(t, ifl::kKlock), kUnlocked);

    // Everything is on the disk: another table reads the whole series.
    Table other{};
    open(other, "held");
    EXPECT_EQ(readBack(lib, other, p, "31JAN1999", "0100", 72).values, counting(72));
}

TEST_F(SignalDuringStoreTest, SignalDuringTheWaitForTheLockStopsWithNothingWritten) {
    Table t{};
    open(t, "wait");
    const std::string p = "/A/B/C//1HOUR/F/";
    ASSERT_EQ(store(lib, t, p, "31JAN1999", "0100", {5.0f}), 0);
    const auto before = std::filesystem::file_size(path("WAIT.RBX"));

    // Another holder of the write lock (a description of its own conflicts
    // even within this process), and a SIGTERM while the store waits.
    const int holder = ::open(path("WAIT.RBX").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(tryFileLock(holder, LockRange::writes, LockKind::exclusive), 0);
    // The signal comes once the store waits for the lock, however long it
    // takes to get there.
    std::thread signaller([this] {
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (!lockWaitedFor(path("WAIT.RBX")) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(2ms);
        }
        ::kill(::getpid(), SIGTERM);
    });
    try {
        store(lib, t, p, "31JAN1999", "0100", counting(72));
        ADD_FAILURE() << "the store did not stop";
    } catch (const SignalStop& stop) {
        EXPECT_EQ(stop.exitStatus(), 143);
        EXPECT_TRUE(stop.beforeWriting());
        EXPECT_NE(std::string(stop.what()).find("; nothing was stored"), std::string::npos);
    }
    signaller.join();
    ::close(holder);
    EXPECT_FALSE(held_signals::holding());
    EXPECT_EQ(std::filesystem::file_size(path("WAIT.RBX")), before);
    // The table can store again once the lock is free.
    ASSERT_EQ(store(lib, t, p, "31JAN1999", "0100", {6.0f, 7.0f}), 0);
    EXPECT_EQ(readBack(lib, t, p, "31JAN1999", "0100", 2).values, (std::vector<float>{6.0f, 7.0f}));
}

}  // namespace
}  // namespace kavri::test
