// The readers of a file whose store a writer left unfinished (it ended at
// its n-th write, as a killed one ends), run as a user runs them in the
// file's folder: rbxmnt catalog, print and check undo the store first, say
// so on standard error and read the file as it was before the store; check
// reports what it found. Where the file cannot be written, check reports
// the store and checks the file as it lies, and the others refuse it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "crash_store.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "golden_support/golden_files.h"
#include "platform/rollback_journal.h"
#include "support/immutable_file.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUndone =
    "RBX: J.RBX: the unfinished store of a program that stopped was undone\n";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class LeftJournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "left-journal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "J.RBX";
        LibraryState lib;
        std::array<int32_t, kIfltabProgram> t{};
        ASSERT_EQ(open(lib, t), 0);
        ASSERT_EQ(crash::storeSeries(lib, t, {1, 1}), 0);
        ZCLOSE(lib, t);
        before_ = readFile(file_);
    }
    void TearDown() override {
        if (fs::exists(file_)) {
            EXPECT_TRUE(setWritable(file_, true));
        }
        fs::remove_all(dir_);
    }

    int open(LibraryState& lib, std::array<int32_t, kIfltabProgram>& t) const {
        setMessageSink(lib, [](int32_t, const std::string&) {});
        int32_t status = 0;
        ZOPEN(lib, t, file_.string(), status);
        return status;
    }

    // A fresh copy of the file before the store, and a store into it of a
    // new series and a rewrite of the first that ends at its write n. True
    // when the writer ended there (false: the store was done before).
    bool storeEndedAt(int64_t n) {
        fs::remove(journalPathOf(file_.string()));
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << before_;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            LibraryState lib;
            std::array<int32_t, kIfltabProgram> t{};
            if (open(lib, t) != 0) _exit(1);
            lib.handles.writeSeam().arm(n, WriteSeam::Action::endProcess);
            crash::storeSeries(lib, t, {2, 1});
            crash::storeSeries(lib, t, {1, 2});
            ZCLOSE(lib, t);
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status) == WriteSeam::kEndedStatus;
    }

    Outcome rbxmnt(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"rbxmnt"};
        argv.insert(argv.end(), args.begin(), args.end());
        const fs::path errFile = dir_ / "stderr.txt";
        ChildProcess p(KAVRI_BINARY_DIR "/rbxmnt", argv, dir_.string(), false, errFile.string());
        Outcome o;
        for (const std::string& line : p.remainingLines()) o.out += line + "\n";
        o.status = p.wait();
        o.err = readFile(errFile);
        return o;
    }

    bool journalToUndoNow() const {
        const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        const bool live = journalToUndo(fd, file_.string());
        ::close(fd);
        return live;
    }

    fs::path dir_;
    fs::path file_;
    std::string before_;
};

// The readers, each on a store ended at every one of its writes in turn.
const std::vector<std::vector<std::string>> kReaders = {
    {"catalog", "J.RBX"}, {"print", "J.RBX", crash::pathname(1)}, {"check", "J.RBX"}};

TEST_F(LeftJournalTest, EveryReaderUndoesAStoreCutAtAnyWriteAndReadsTheFileBeforeIt) {
    const Outcome catalogBefore = rbxmnt(kReaders[0]);
    const Outcome printBefore = rbxmnt(kReaders[1]);
    ASSERT_EQ(catalogBefore.status, 0);
    ASSERT_EQ(printBefore.status, 0);
    int undone = 0;
    for (const std::vector<std::string>& reader : kReaders) {
        for (int64_t n = 1; storeEndedAt(n); ++n) {
            SCOPED_TRACE(reader[0] + " after a store ended at write " + std::to_string(n));
            const bool left = journalToUndoNow();
            const Outcome o = rbxmnt(reader);
            EXPECT_EQ(o.err, left ? kUndone : "");
            EXPECT_FALSE(journalToUndoNow());
            // Ended before the first series' store was done: the file as
            // before; later, the first series is in.
            if (readFile(file_) != before_) continue;
            undone += left ? 1 : 0;
            if (reader[0] == "catalog") {
                EXPECT_EQ(o.out, catalogBefore.out);
            } else if (reader[0] == "print") {
                EXPECT_EQ(o.out, printBefore.out);
            }
            if (reader[0] == "check") {
                EXPECT_EQ(o.status, left ? 1 : 0) << o.out;
                EXPECT_EQ(o.out.find("lay beside the file") != std::string::npos, left) << o.out;
                EXPECT_NE(o.out.find(left ? "1 problem found" : "no problems found"),
                          std::string::npos)
                    << o.out;
            } else {
                EXPECT_EQ(o.status, 0);
            }
        }
    }
    EXPECT_GE(undone, 6);  // at least two writes of the store, for each reader
}

TEST_F(LeftJournalTest, AFileThatCannotBeWrittenIsRefusedOrCheckedAsItLies) {
    ASSERT_TRUE(storeEndedAt(4));
    ASSERT_TRUE(journalToUndoNow());
    const std::string cut = readFile(file_);
    ASSERT_TRUE(setWritable(file_, false)) << "the file system keeps no immutable flag";
    for (const std::vector<std::string>& reader : kReaders) {
        SCOPED_TRACE(reader[0]);
        const Outcome o = rbxmnt(reader);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find("rbxmnt: J.RBX: the file holds an unfinished store that could not "
                             "be undone ("),
                  std::string::npos)
            << o.err;
        if (reader[0] == "check") {
            EXPECT_NE(o.out.find("it could not be rolled back"), std::string::npos) << o.out;
        } else {
            EXPECT_EQ(o.out, "");
            EXPECT_NE(o.err.find("it is not read"), std::string::npos) << o.err;
        }
    }
    EXPECT_EQ(readFile(file_), cut);
    EXPECT_TRUE(journalToUndoNow());
    // Writable again, the next reader undoes it.
    ASSERT_TRUE(setWritable(file_, true));
    EXPECT_EQ(rbxmnt(kReaders[0]).err, kUndone);
    EXPECT_EQ(readFile(file_), before_);
}

}  // namespace
}  // namespace kavri::test
