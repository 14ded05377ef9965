// A store is all or nothing: the n-th write of a store fails (a full disk,
// an I/O error) or the process ends there, for every n, and the file, once
// opened again, is byte for byte the file before the store or after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dbstore/options.h"
#include "dbstore/rbx_fixture.h"
#include "platform/rollback_journal.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kFirstDay = 36160;  // 1 January 1999
constexpr int kDayValues = 288;       // 5-minute values: a block a day

enum class Target { newFile, newSeries, existingSeries };

struct Case {
    int blocks;
    Target target;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* target[] = {"NewFile", "NewSeries", "ExistingSeries"};
    return std::string(target[static_cast<int>(info.param.target)]) +
           std::to_string(info.param.blocks) + "Blocks";
}

class StoreRollbackTest : public RbxTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Series b of the given number of day blocks, generation gen.
    int16_t store(Table& t, const std::string& b, int blocks, int gen) {
        std::vector<float> values;
        for (int k = 0; k < blocks * kDayValues; ++k) {
            values.push_back(static_cast<float>(gen * 100000 + k));
        }
        return ZPTDTS(lib, t,
                      {.partA = "ROLL",
                       .NA = 4,
                       .partB = b,
                       .NB = static_cast<int16_t>(b.size()),
                       .partC = "FLOW",
                       .NC = 4,
                       .partF = "RUN",
                       .NF = 3,
                       .startDay = kFirstDay,
                       .startMinutes = 5,
                       .endDay = kFirstDay + blocks - 1,
                       .endMinutes = 1440,
                       .interval = 5,
                       .values = values,
                       .units = "CFS",
                       .type = "INST-VAL"})
            .ISTAT;
    }

    // The file before the store: laid out, and for the other targets
    // holding two series already.
    void makeBefore(const fs::path& p) {
        Table t = zopen(p.filename().string());
        if (GetParam().target != Target::newFile) {
            ASSERT_EQ(store(t, "A", GetParam().blocks, 1), 0);
            ASSERT_EQ(store(t, "B", 2, 1), 0);
        }
        ZCLOSE(lib, t);
        startAfresh(lib);
    }

    // The store under test into the open table.
    int16_t storeUnderTest(Table& t) {
        const bool existing = GetParam().target == Target::existingSeries;
        return store(t, existing ? "A" : "C", GetParam().blocks, 2);
    }

    // Opening the file again (which rolls back what a store left), then its
    // bytes.
    Bytes reopened(const fs::path& p) {
        startAfresh(lib);
        Table t = zopen(p.filename().string());
        ZCLOSE(lib, t);
        startAfresh(lib);
        EXPECT_FALSE(journalPresent(p.string()));
        return readFile(p);
    }

    void SetUp() override {
        RbxTest::SetUp();
        const fs::path b = path("BEFORE.RBX");
        makeBefore(b);
        before_ = readFile(b);
        fs::copy_file(b, path("AFTER.RBX"));
        Table t = zopen("AFTER.RBX");
        ASSERT_EQ(storeUnderTest(t), 0);
        ZCLOSE(lib, t);
        startAfresh(lib);
        after_ = readFile(path("AFTER.RBX"));
        ASSERT_NE(before_, after_);
    }

    // A fresh copy of the file before the store, opened.
    Table openCopy(const fs::path& work) {
        fs::remove(work);
        fs::copy_file(path("BEFORE.RBX"), work);
        startAfresh(lib);
        return zopen(work.filename().string());
    }

    // Ends the process at each write of the store in turn (durable: with
    // the "SYNC" option).
    void endAtEveryWrite(bool durable);

    Bytes before_;
    Bytes after_;
};

TEST_P(StoreRollbackTest, FailedWriteAtEveryPointLeavesTheFileBeforeOrAfter) {
    const fs::path work = path("WORK.RBX");
    for (const int error : {ENOSPC, EIO}) {
        int failures = 0;
        for (int64_t n = 1;; ++n) {
            Table t = openCopy(work);
            lib.handles.writeSeam().arm(n, WriteSeam::Action::fail, error);
            const int16_t status = storeUnderTest(t);
            const bool reached = lib.handles.writeSeam().count() >= n;
            lib.handles.writeSeam().disarm();
            ZCLOSE(lib, t);
            if (!reached) {
                EXPECT_EQ(status, 0);
                break;
            }
            ++failures;
            EXPECT_EQ(status, series::kStoreRefused) << "write " << n;
            const Bytes got = reopened(work);
            ASSERT_TRUE(got == before_) << "write " << n << " error " << error;
        }
        // At least the journal's two writes and one of the file.
        EXPECT_GE(failures, 3) << "error " << error;
    }
}

void StoreRollbackTest::endAtEveryWrite(bool durable) {
    const fs::path work = path("WORK.RBX");
    int befores = 0;
    int afters = 0;
    for (int64_t n = 1;; ++n) {
        Table t = openCopy(work);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (durable) ZSET(lib, "SYNC", "ON", 0);
            lib.handles.writeSeam().arm(n, WriteSeam::Action::endProcess);
            storeUnderTest(t);
            ZCLOSE(lib, t);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        startAfresh(lib);
        const Bytes got = reopened(work);
        const bool isBefore = got == before_;
        const bool isAfter = got == after_;
        ASSERT_TRUE(isBefore || isAfter) << "ended at write " << n;
        befores += isBefore ? 1 : 0;
        afters += isAfter ? 1 : 0;
        if (WEXITSTATUS(status) == 0) break;
        ASSERT_EQ(WEXITSTATUS(status), WriteSeam::kEndedStatus);
    }
    EXPECT_GE(befores, 3);
    EXPECT_GE(afters, 1);
}

TEST_P(StoreRollbackTest, ProcessEndedAtEveryWriteLeavesTheFileBeforeOrAfter) {
    endAtEveryWrite(false);
}

// Syncing adds writes of its own (the journal, the folder, the file): an
// end at each of them too.
TEST_P(StoreRollbackTest, DurableStoreEndedAtEveryWriteLeavesTheFileBeforeOrAfter) {
    endAtEveryWrite(true);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRollbackTest,
                         ::testing::Values(Case{1, Target::newFile}, Case{3, Target::newFile},
                                           Case{30, Target::newFile}, Case{1, Target::newSeries},
                                           Case{3, Target::newSeries}, Case{30, Target::newSeries},
                                           Case{1, Target::existingSeries},
                                           Case{3, Target::existingSeries},
                                           Case{30, Target::existingSeries}),
                         caseName);

}  // namespace
}  // namespace kavri::test
