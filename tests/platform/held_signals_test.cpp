/*
 * Checks what a raised signal does outside a hold and inside one, and how install() treats an
 * ignored signal and a write past the file-size limit. The bodies run through inChild because
 * dispositions, limits and a fatal signal would otherwise hit the test program itself. A child
 * meant to survive exits with 0, or with the number of the check that failed, and the parent reads
 * this from the wait status.
 */
#include "platform/held_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "in_child.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::inChild;

TEST(HeldSignals, OutsideAHoldTheSignalEndsTheProcess) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const int status = inChild([signal] {
            // As a program started from a terminal has it, even when the
            // tests run as a background job (SIGINT ignored there).
            ::signal(signal, SIG_DFL);
            held_signals::install();
            ::raise(signal);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

TEST(HeldSignals, InsideAHoldTheFirstSignalIsKeptUntilTaken) {
    const int status = inChild([] {
        held_signals::install();
        held_signals::beginHold();
        held_signals::beginHold();
        ::raise(SIGHUP);
        ::raise(SIGTERM);
        held_signals::endHold();
        // Holds nest: after two begins, one end leaves the hold open, and the later SIGTERM has
        // not displaced SIGHUP.
        if (!held_signals::holding() || held_signals::pending() != SIGHUP) return 1;
        held_signals::endHold();
        if (held_signals::holding()) return 2;
        const int kept = held_signals::take();
        return kept == SIGHUP && held_signals::pending() == 0 ? 0 : 3;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // 128 plus the signal number, as shells report it: SIGTERM is 15, so 143.
    EXPECT_EQ(held_signals::exitStatusFor(SIGTERM), 143);
}

TEST(HeldSignals, AnIgnoredSignalStaysIgnored) {
    const int status = inChild([] {
        ::signal(SIGHUP, SIG_IGN);
        held_signals::install();
        ::raise(SIGHUP);
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(HeldSignals, FileSizeLimitGivesAFailedWriteNotADeath) {
    test::TempDir dir;
    const std::string path = dir.file("BIG");
    const int status = inChild([&path] {
        held_signals::install();
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        char block[8192] = {};
        // The 8192 bytes cross the limit, so the 4096 that fit are written; the next write starts
        // at the limit and gets EFBIG, where the default SIGXFSZ would end the child.
        if (::pwrite(fd, block, sizeof block, 0) != 4096) return 2;
        return ::pwrite(fd, block, 1, 4096) == -1 && errno == EFBIG ? 0 : 3;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kavri
