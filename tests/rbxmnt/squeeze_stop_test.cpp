// A squeeze stopped part way: killed at random moments, or sent SIGTERM
// while it writes its copy. The file must stay as it was or be squeezed
// whole, and no temporary file may outlive the next squeeze.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/file_locks.h"
#include "rbxmnt_fixture.h"
#include "test_child.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 30;

class SqueezeStopTest : public RbxmntTest {
  protected:
    void SetUp() override {
        RbxmntTest::SetUp();
        // Squeezes at different seconds stamp the same words.
        ::setenv("SOURCE_DATE_EPOCH", "920642829", 1);
        fs::create_directory(path("db"));
        // 400 day blocks in 40 series, half of them rewritten (inactive
        // words for the squeeze to drop).
        std::vector<Series> stores;
        for (int s = 0; s < 40; ++s) {
            stores.push_back(series("/A/B/C//15MIN/S" + std::to_string(s) + "/", "01JAN1999",
                                    "0015", counting(960, static_cast<float>(s))));
        }
        for (int s = 0; s < 40; s += 2) {
            stores.push_back(series("/A/B/C//15MIN/S" + std::to_string(s) + "/", "01JAN1999",
                                    "0015", counting(960, 0.5f), 1));
        }
        writeSeries(kFile, stores);
        before_ = snapshot();
    }

    // The catalog without dates and two series, as CSV.
    std::string snapshot() {
        std::string all = rbxmnt({"catalog", file(kFile)}).out;
        for (const std::string s : {"/A/B/C//15MIN/S0/", "/A/B/C//15MIN/S39/"}) {
            all += rbxmnt({"print", file(kFile), s, "--csv"}).out;
        }
        return all;
    }
    void TearDown() override {
        ::unsetenv("SOURCE_DATE_EPOCH");
        RbxmntTest::TearDown();
    }
    std::vector<std::string> temporaries() {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(path("db"))) {
            if (e.path().extension() == ".TMP") found.push_back(e.path().filename());
        }
        return found;
    }
    // Waits until the squeeze has made its temporary file, or has ended.
    bool awaitTemporary(TestChild& child) {
        const auto until = Clock::now() + 30s;
        while (Clock::now() < until && !child.ended()) {
            if (!temporaries().empty()) return true;
            std::this_thread::sleep_for(100us);
        }
        return false;
    }

    // A squeeze of the file as `start` has it, stopped while its temporary
    // file exists; squeezes that went past it, however fast or slow, are
    // started again.
    std::unique_ptr<TestChild> squeezeStoppedWithItsTemporary(const fs::path& start) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::copy_file(start, path(kFile), fs::copy_options::overwrite_existing);
            auto child = std::make_unique<TestChild>(
                kRbxmntProgram, path("."), std::vector<std::string>{"squeeze", file(kFile)});
            if (awaitTemporary(*child) && child->stop() && !temporaries().empty()) return child;
            child.reset();  // killed: what it left is removed with the next try
            for (const std::string& t : temporaries()) fs::remove(path("db") / t);
        }
        return nullptr;
    }

    static constexpr const char* kFile = "db/S.RBX";
    std::string before_;
};

// The kills fall anywhere in the run, and one lands while the temporary
// file exists. The file is the old one or the squeezed one, never anything
// else; the next squeeze removes what a kill left and says so.
TEST_F(SqueezeStopTest, AKilledSqueezeLeavesTheFileWholeAndItsTemporaryIsRemovedNextTime) {
    const std::vector<uint8_t> original = bytesOf(kFile);
    fs::copy_file(path(kFile), path("db/ORIGINAL"));
    const auto t0 = Clock::now();
    {
        TestChild timed(kRbxmntProgram, path("."), {"squeeze", file(kFile)});
        ASSERT_EQ(timed.wait().code, 0) << timed.err();
    }
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
    ASSERT_EQ(snapshot(), before_);
    const std::vector<uint8_t> squeezed = bytesOf(kFile);
    ASSERT_NE(squeezed, original);

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int64_t> moment(0, runTime.count());
    int stale = 0;
    int renamed = 0;
    for (int k = 0; k < kKills; ++k) {
        std::unique_ptr<TestChild> child;
        if (k == 0) {
            child = squeezeStoppedWithItsTemporary(path("db/ORIGINAL"));
            ASSERT_NE(child, nullptr) << "no squeeze was caught with its temporary file";
        } else {
            fs::copy_file(path("db/ORIGINAL"), path(kFile), fs::copy_options::overwrite_existing);
            child = std::make_unique<TestChild>(kRbxmntProgram, path("."),
                                                std::vector<std::string>{"squeeze", file(kFile)});
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        }
        child->signal(SIGKILL);
        child->wait();
        const std::vector<uint8_t> left = bytesOf(kFile);
        EXPECT_TRUE(left == original || left == squeezed) << "kill " << k;
        if (left == squeezed) ++renamed;
        if (temporaries().empty()) continue;
        ++stale;
        const Outcome next = rbxmnt({"squeeze", file(kFile)});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_NE(next.err.find("left by a squeeze that was stopped"), std::string::npos)
            << next.err;
        EXPECT_TRUE(temporaries().empty()) << "kill " << k;
    }
    EXPECT_GE(stale, 1);
    EXPECT_EQ(snapshot(), before_);
    std::cout << "[ figures  ] " << kKills << " kills over " << runTime.count()
              << " us: " << renamed << " after the rename, " << stale << " left a temporary file\n";
    fs::remove(path("db/ORIGINAL"));
}

// SIGTERM while the copy is written: the squeeze ends with 128 + 15, and
// either leaves the file as it was or, once it was renamed, squeezed. (A
// signal that comes only after the hold has ended, when the test was slow
// to send it, ends the program at once: the file is squeezed then.)
TEST_F(SqueezeStopTest, SigtermWhileTheCopyIsWrittenEndsCleanly) {
    const std::vector<uint8_t> old = bytesOf(kFile);
    fs::copy_file(path(kFile), path("db/ORIGINAL"));
    const std::unique_ptr<TestChild> child = squeezeStoppedWithItsTemporary(path("db/ORIGINAL"));
    fs::remove(path("db/ORIGINAL"));
    ASSERT_NE(child, nullptr) << "no squeeze was caught with its temporary file";
    child->signal(SIGTERM);  // comes as the squeeze goes on
    child->signal(SIGCONT);
    const TestChild::End end = child->wait();
    EXPECT_TRUE(temporaries().empty());
    const bool squeezed = bytesOf(kFile) != old;
    const std::string err = child->err();
    if (end.signalled) {
        EXPECT_EQ(end.code, SIGTERM);
        EXPECT_TRUE(squeezed) << "a signal during the copy was not held";
    } else if (squeezed) {
        EXPECT_EQ(end.code, 128 + SIGTERM) << err;
        EXPECT_NE(err.find("squeezed, then stopped by SIGTERM"), std::string::npos) << err;
    } else {
        EXPECT_EQ(end.code, 128 + SIGTERM) << err;
        EXPECT_NE(err.find("squeeze stopped by SIGTERM; the file is left as it was"),
                  std::string::npos)
            << err;
    }
    EXPECT_EQ(snapshot(), before_);
}

// A temporary file that no process holds is removed; one that a squeeze
// holds (its in-use lock shared) is not.
TEST_F(SqueezeStopTest, OnlyTemporariesNoProcessHoldsAreRemoved) {
    const fs::path stale = path("db/RBXMNT-1-1.TMP");
    const fs::path held = path("db/RBXMNT-2-1.TMP");
    const fs::path other = path("db/OTHER.TMP");
    for (const fs::path& p : {stale, held, other}) std::ofstream(p) << "x";
    const int fd = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(tryFileLock(fd, LockRange::inUse, LockKind::shared), 0);
    const Outcome run = rbxmnt({"squeeze", file(kFile)});
    ::close(fd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "rbxmnt: removed " + stale.string() + ", left by a squeeze that was stopped\n");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other));
    for (const fs::path& p : {held, other}) fs::remove(p);
}

}  // namespace
}  // namespace kavri::test
