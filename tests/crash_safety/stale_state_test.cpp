// A program that keeps a database file open while another program writes
// it: what it remembers of the file from before (the records it holds in
// buffers, its last lookup) must neither make its next store overwrite what
// the other wrote nor hide from its next read what the other stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "platform/write_seam.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPath = "/A/B/C//1HOUR/F/";

std::vector<float> values(int n, float first) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(first + static_cast<float>(i));
    return v;
}

// 24 hourly values from 1 January 1999 01:00 (one block).
int16_t storeDay(LibraryState& lib, Ifltab table, const std::string& path,
                 const std::vector<float>& v) {
    return ZSRTSX(lib, table,
                  {.pathname = path,
                   .startDate = "01JAN1999",
                   .startTime = "0100",
                   .NVALS = static_cast<int16_t>(v.size()),
                   .values = v,
                   .units = "IN",
                   .type = "PER-CUM"});
}

std::vector<float> readDay(LibraryState& lib, Ifltab table, const std::string& path) {
    const RegularRead read = readRegularTimeSeries(
        lib, table, {.pathname = path, .startDate = "01JAN1999", .startTime = "0100", .NVALS = 24});
    return read.series.values;
}

class StaleStateTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests side by side.
        work_ = KAVRI_CRASH_WORK "-stale-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        file_ = work_ / "SHARED.RBX";
        fs::remove_all(work_);
        fs::create_directories(work_);
        startAfresh(lib);
        setMessageSink(lib, [](int32_t, const std::string&) {});
    }
    void TearDown() override { startAfresh(lib); }

    void open(std::array<int32_t, kIfltabProgram>& table) {
        int32_t status = -1;
        ZOPEN(lib, table, file_.string(), status);
        ASSERT_EQ(status, 0);
    }

    // Another program: a child process with a library state and an open
    // file of its own, which runs work and closes the file.
    void otherProgram(const std::function<int16_t(Ifltab)>& work) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 1;
            try {
                startAfresh(lib);  // closes this process's copies of the handles
                setMessageSink(lib, [](int32_t, const std::string&) {});
                std::array<int32_t, kIfltabProgram> table{};
                int32_t status = -1;
                ZOPEN(lib, table, file_.string(), status);
                if (status == 0 && work(table) == 0) code = 0;
                ZCLOSE(lib, table);
            } catch (...) {
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    fs::path work_;
    fs::path file_;
};

TEST_F(StaleStateTest, AStoreSeesTheFileSizeAnotherProgramLeftNotTheBufferedOne) {
    {
        std::array<int32_t, kIfltabProgram> table{};
        open(table);
        ZCLOSE(lib, table);
    }
    // The open leaves record 1 in a buffer; the other program then adds a
    // record, which moves the file size on.
    std::array<int32_t, kIfltabProgram> table{};
    open(table);
    otherProgram(
        [this](Ifltab t) { return storeDay(lib, t, "/A/THEIRS/C//1HOUR/F/", values(24, 100.0f)); });
    ASSERT_EQ(storeDay(lib, table, "/A/MINE/C//1HOUR/F/", values(24, 1.0f)), 0);
    ZCLOSE(lib, table);
    std::array<int32_t, kIfltabProgram> fresh{};
    open(fresh);
    EXPECT_EQ(readDay(lib, fresh, "/A/THEIRS/C//1HOUR/F/"), values(24, 100.0f));
    EXPECT_EQ(readDay(lib, fresh, "/A/MINE/C//1HOUR/F/"), values(24, 1.0f));
    ZCLOSE(lib, fresh);
    EXPECT_EQ(rbxmntCheck(file_).problems, std::vector<std::string>{});
}

TEST_F(StaleStateTest, AReadFindsTheSeriesAnotherProgramStoredSinceTheLastRead) {
    std::array<int32_t, kIfltabProgram> table{};
    open(table);
    ASSERT_EQ(storeDay(lib, table, "/A/MINE/C//1HOUR/F/", values(24, 1.0f)), 0);
    EXPECT_EQ(readDay(lib, table, kPath), std::vector<float>(24, -901.0f));
    otherProgram([this](Ifltab t) { return storeDay(lib, t, kPath, values(24, 100.0f)); });
    EXPECT_EQ(readDay(lib, table, kPath), values(24, 100.0f));
    ZCLOSE(lib, table);
}

// Two programs keep the file open and store in turn, one series each turn:
// the records one keeps from its own last store must never stand for what
// the other wrote since.
TEST_F(StaleStateTest, TwoProgramsStoringInTurnSeeEachOthersWrites) {
    constexpr int kTurns = 12;
    auto path = [](const char* who, int turn) {
        return std::string("/A/") + who + std::to_string(turn) + "/C//1HOUR/F/";
    };
    auto turnValues = [](int who, int turn) {
        return values(24, static_cast<float>(1000 * who + 24 * turn));
    };
    {
        std::array<int32_t, kIfltabProgram> table{};
        open(table);
        ZCLOSE(lib, table);
    }
    std::array<int, 2> toChild{};
    std::array<int, 2> toParent{};
    ASSERT_EQ(::pipe(toChild.data()), 0);
    ASSERT_EQ(::pipe(toParent.data()), 0);
    auto pass = [](int fd) { return ::write(fd, "t", 1) == 1; };
    auto wait = [](int fd) {
        char c = 0;
        return ::read(fd, &c, 1) == 1;
    };

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int code = 0;
        try {
            startAfresh(lib);
            setMessageSink(lib, [](int32_t, const std::string&) {});
            std::array<int32_t, kIfltabProgram> table{};
            int32_t status = -1;
            ZOPEN(lib, table, file_.string(), status);
            for (int turn = 0; turn < kTurns && status == 0; ++turn) {
                if (!wait(toChild[0])) break;
                if (readDay(lib, table, path("PARENT", turn)) != turnValues(1, turn)) code = 1;
                if (storeDay(lib, table, path("CHILD", turn), turnValues(2, turn)) != 0) code = 1;
                if (!pass(toParent[1])) break;
            }
            ZCLOSE(lib, table);
            if (status != 0) code = 1;
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    std::array<int32_t, kIfltabProgram> table{};
    open(table);
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn > 0) {
            EXPECT_EQ(readDay(lib, table, path("CHILD", turn - 1)), turnValues(2, turn - 1))
                << turn;
        }
        ASSERT_EQ(storeDay(lib, table, path("PARENT", turn), turnValues(1, turn)), 0);
        ASSERT_TRUE(pass(toChild[1]));
        ASSERT_TRUE(wait(toParent[0])) << "the other program stopped at turn " << turn;
    }
    ZCLOSE(lib, table);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);

    std::array<int32_t, kIfltabProgram> fresh{};
    open(fresh);
    for (int turn = 0; turn < kTurns; ++turn) {
        EXPECT_EQ(readDay(lib, fresh, path("PARENT", turn)), turnValues(1, turn)) << turn;
        EXPECT_EQ(readDay(lib, fresh, path("CHILD", turn)), turnValues(2, turn)) << turn;
    }
    ZCLOSE(lib, fresh);
    EXPECT_EQ(rbxmntCheck(file_).problems, std::vector<std::string>{});
}

// Two programs keep the file open and store in turn, each keeping its
// journal from one store to the next; the other ends at each write of its
// second store in turn (a rewrite of this program's series), as a killed
// one ends. This program's next store undoes that store: the file then
// holds every store that was done, the rewritten series as it was, and
// checks clean.
TEST_F(StaleStateTest, AStoreCutInOneOfTwoWritersTakingTurnsIsUndoneByTheOther) {
    const std::string mine = "/A/MINE/C//1HOUR/F/";
    const std::string theirs = "/A/THEIRS/C//1HOUR/F/";
    const std::string later = "/A/LATER/C//1HOUR/F/";
    int ended = 0;
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE("the other ended at write " + std::to_string(n));
        startAfresh(lib);
        setMessageSink(lib, [](int32_t, const std::string&) {});
        fs::remove(file_);
        std::array<int32_t, kIfltabProgram> table{};
        open(table);
        ASSERT_EQ(storeDay(lib, table, mine, values(24, 1.0f)), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            startAfresh(lib);
            setMessageSink(lib, [](int32_t, const std::string&) {});
            std::array<int32_t, kIfltabProgram> t{};
            int32_t status = -1;
            ZOPEN(lib, t, file_.string(), status);
            if (status != 0 || storeDay(lib, t, theirs, values(24, 100.0f)) != 0) ::_exit(1);
            lib.handles.writeSeam().arm(n, WriteSeam::Action::endProcess);
            storeDay(lib, t, mine, values(24, 500.0f));
            ZCLOSE(lib, t);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        const bool cut = WEXITSTATUS(status) == WriteSeam::kEndedStatus;
        ASSERT_TRUE(cut || WEXITSTATUS(status) == 0);
        ASSERT_EQ(storeDay(lib, table, later, values(24, 2.0f)), 0);
        ZCLOSE(lib, table);
        std::array<int32_t, kIfltabProgram> fresh{};
        open(fresh);
        EXPECT_EQ(readDay(lib, fresh, mine), values(24, cut ? 1.0f : 500.0f));
        EXPECT_EQ(readDay(lib, fresh, theirs), values(24, 100.0f));
        EXPECT_EQ(readDay(lib, fresh, later), values(24, 2.0f));
        ZCLOSE(lib, fresh);
        EXPECT_EQ(rbxmntCheck(file_).problems, std::vector<std::string>{});
        if (!cut) break;
        ++ended;
    }
    EXPECT_GE(ended, 3);
}

}  // namespace
}  // namespace kavri::test
