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
    RegularSeries s;
    int16_t istat = -99;
    readRegularTimeSeries(lib, table, path, "01JAN1999", "0100", 24, s, istat);
    return s.values;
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

}  // namespace
}  // namespace kavri::test
