// rbxmnt beside other programs that use the same file: a squeeze refuses a
// file another program has open, or waits with --wait; a store started
// during a squeeze goes into the squeezed file; an import stopped by a
// signal during its store leaves a file that checks clean.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "dbstore/options.h"
#include "platform/file_locks.h"
#include "platform/lock_waiters.h"
#include "rbxmnt_fixture.h"
#include "test_child.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kFirst = "/EXAMPLE RIVER/CREEK/PRECIP-INC//1HOUR/FIRST DECK/";
const std::string kSecond = "/EXAMPLE RIVER/CREEK/PRECIP-INC//1HOUR/SECOND DECK/";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Waits until the condition holds; false after the timeout.
template <typename Condition>
bool await(Condition condition, std::chrono::seconds timeout = 60s) {
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(200us);
    }
    return true;
}

class SharedUseTest : public RbxmntTest {
  protected:
    void SetUp() override {
        RbxmntTest::SetUp();
        ::setenv("SOURCE_DATE_EPOCH", "920642829", 1);
    }
    void TearDown() override {
        ::unsetenv("SOURCE_DATE_EPOCH");
        RbxmntTest::TearDown();
    }
    // A series as print --csv writes it.
    std::string values(const std::string& name, const std::string& pathname) {
        const Outcome run = rbxmnt({"print", file(name), pathname, "--csv"});
        EXPECT_EQ(run.status, 0) << pathname << run.err;
        return run.out;
    }
    bool temporaryExists() {
        for (const auto& e : fs::directory_iterator(path("."))) {
            if (e.path().extension() == ".TMP") return true;
        }
        return false;
    }
};

// A kavri run keeps its database file open from its first store to its
// end; it reads its decks from a FIFO and waits for the next one, so that
// it is still running when the squeezes start; SIGTERM while it waits ends
// it. Its two series must then be in the squeezed file as a run alone
// stores them.
TEST_F(SharedUseTest, ASqueezeRefusesAFileAKavriRunHasOpenOrWaitsForTheRunsEnd) {
    fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
    const std::string first = readText(KAVRI_SOURCE_DIR "/examples/first.dat");
    std::string second = first;
    second.replace(second.find("F=FIRST DECK"), 12, "F=SECOND DECK");
    writeText(path("decks.dat"), first + second);
    const std::vector<std::string> run = {"OUTPUT=report.txt", "PUNCH=punch.txt"};
    {
        std::vector<std::string> alone = run;
        alone.insert(alone.begin(), {"INPUT=decks.dat", "RBXFILE=ALONE.RBX"});
        TestChild kavri(kKavriProgram, path("."), alone, "alone");
        ASSERT_EQ(kavri.wait().code, 0) << kavri.err();
    }

    ASSERT_EQ(::mkfifo(path("decks.fifo").c_str(), 0600), 0);
    std::vector<std::string> shared = run;
    shared.insert(shared.begin(), {"INPUT=decks.fifo", "RBXFILE=SHARED.RBX"});
    TestChild kavri(kKavriProgram, path("."), shared, "kavri");
    int fifo = -1;
    ASSERT_TRUE(await([&] {
        fifo = ::open(path("decks.fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fifo >= 0;
    }));
    // The number of records (permanent word 2) is written last by a store.
    auto stored = [&](int records) {
        return await(
            [&] { return fs::exists(path("SHARED.RBX")) && wordAt("SHARED.RBX", 2) >= records; });
    };
    ASSERT_EQ(::write(fifo, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    ASSERT_TRUE(stored(1));

    const std::vector<uint8_t> before = bytesOf("SHARED.RBX");
    {
        TestChild refused(kRbxmntProgram, path("."), {"squeeze", file("SHARED.RBX")}, "refused");
        EXPECT_EQ(refused.wait().code, 1);
        EXPECT_NE(refused.err().find("another program has the file open, so it is left as it was "
                                     "(squeeze --wait waits until it is free)"),
                  std::string::npos)
            << refused.err();
    }
    EXPECT_EQ(bytesOf("SHARED.RBX"), before);

    TestChild waiting(kRbxmntProgram, path("."), {"squeeze", "--wait", file("SHARED.RBX")},
                      "waiting");
    ASSERT_EQ(::write(fifo, second.data(), second.size()), static_cast<ssize_t>(second.size()));
    ASSERT_TRUE(stored(2));
    EXPECT_FALSE(waiting.ended());
    kavri.signal(SIGTERM);
    kavri.wait();
    ::close(fifo);
    EXPECT_EQ(waiting.wait().code, 0) << waiting.err();
    EXPECT_FALSE(temporaryExists());
    for (const std::string& p : {kFirst, kSecond}) {
        EXPECT_EQ(values("SHARED.RBX", p), values("ALONE.RBX", p)) << p;
    }
}

// A store that opens the file while a squeeze writes its copy waits for the
// squeeze, then opens the squeezed file and stores into it.
TEST_F(SharedUseTest, AStoreDuringASqueezeGoesIntoTheSqueezedFile) {
    std::vector<Series> stores;
    for (int s = 0; s < 40; ++s) {
        stores.push_back(series("/A/B/C//15MIN/S" + std::to_string(s) + "/", "01JAN1999", "0015",
                                counting(960, static_cast<float>(s))));
    }
    writeSeries("Q.RBX", stores);
    const std::string stored = values("Q.RBX", "/A/B/C//15MIN/S7/");

    TestChild squeeze(kRbxmntProgram, path("."), {"squeeze", file("Q.RBX")});
    ASSERT_TRUE(await([&] { return temporaryExists() || squeeze.ended(); }));
    writeSeries("Q.RBX", {series("/A/B/C//1HOUR/NEW/", "01JAN1999", "0100", counting(5))});
    EXPECT_EQ(squeeze.wait().code, 0) << squeeze.err();
    EXPECT_EQ(values("Q.RBX", "/A/B/C//1HOUR/NEW/"),
              "time,value,units,type\n1999-01-01T01:00,1,INCHES,PER-CUM\n"
              "1999-01-01T02:00,2,INCHES,PER-CUM\n1999-01-01T03:00,3,INCHES,PER-CUM\n"
              "1999-01-01T04:00,4,INCHES,PER-CUM\n1999-01-01T05:00,5,INCHES,PER-CUM\n");
    EXPECT_EQ(values("Q.RBX", "/A/B/C//15MIN/S7/"), stored);
}

// The import waits for the write lock the test holds shared; SIGTERM comes
// as the test gives the lock back. The import stops with 128 + 15 after
// its store is written out, or before it writes anything; either way the
// file is closed sound.
TEST_F(SharedUseTest, AnImportStoppedBySigtermLeavesASoundFile) {
    writeSeries("I.RBX", {series("/A/B/C//1HOUR/OLD/", "01JAN1999", "0100", counting(3))});
    std::string input;
    for (int k = 0; k < 2000; ++k) input += std::to_string(k) + "\n";
    writeText(path("values.txt"), input);
    const int fd = ::open(path("I.RBX").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(tryFileLock(fd, LockRange::writes, LockKind::shared), 0);

    TestChild import(
        kRbxmntProgram, path("."),
        {"import", file("I.RBX"), "/A/B/C//1HOUR/NEW/", "--start", "01JAN1999", "0100"}, "import",
        path("values.txt").string());
    // Once the import has the file open, its store waits for the write lock.
    ASSERT_TRUE(await(
        [&] { return conflictingFileLock(fd, LockRange::inUse, LockKind::exclusive) != F_UNLCK; }));
    ASSERT_TRUE(await([&] { return lockWaitedFor(path("I.RBX")); }))
        << "the import never waited for the write lock";
    import.signal(SIGTERM);
    releaseFileLock(fd, LockRange::writes);
    ::close(fd);
    const TestChild::End end = import.wait();
    EXPECT_FALSE(end.signalled);
    EXPECT_EQ(end.code, 128 + SIGTERM);
    const std::string err = import.err();
    EXPECT_NE(err.find("SIGTERM received while storing /A/B/C//1HOUR/NEW/"), std::string::npos)
        << err;
    const Outcome printed = rbxmnt({"print", file("I.RBX"), "/A/B/C//1HOUR/NEW/"});
    if (err.find("the series is stored") != std::string::npos) {
        EXPECT_TRUE(printed.out.starts_with("01JAN1999 0100 0\n01JAN1999 0200 1\n")) << printed.out;
        EXPECT_EQ(std::count(printed.out.begin(), printed.out.end(), '\n'), 2000);
    } else {
        EXPECT_NE(err.find("nothing was stored"), std::string::npos) << err;
        EXPECT_EQ(printed.status, 1);
    }
    // The fixture checks the file.
}

}  // namespace
}  // namespace kavri::test
