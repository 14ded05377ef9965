// The rollback journal through the file handles: what a change overwrote or
// appended is put back, a torn last entry stands for bytes not yet written,
// a journal of a file since replaced is dropped, and gathered writes put
// their pieces one after another.
#include "platform/rollback_journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "temp_dir.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

std::string text(std::size_t n, char c) {
    return std::string(n, c);
}

std::span<const std::byte> bytesOf(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

class RollbackJournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = (dir_.path() / "F.RBX").string();
        writeText(file_, text(1000, 'a') + text(300, 'b'));
        ASSERT_EQ(files_.DOSOPN(file_, FileHandles::kReadWrite, handle_), 0);
    }
    static void writeText(const std::string& path, const std::string& s) {
        std::ofstream(path, std::ios::binary) << s;
    }
    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeAt(int64_t offset, const std::string& s) {
        int32_t position = 0;
        ASSERT_EQ(
            files_.DOSSEK(handle_, FileHandles::kFromStart, static_cast<int32_t>(offset), position),
            0);
        int32_t written = 0;
        ASSERT_EQ(files_.DOSWR(handle_, bytesOf(s), written), 0);
        ASSERT_EQ(written, static_cast<int32_t>(s.size()));
    }

    TempDir dir_;
    FileHandles files_;
    int32_t handle_ = 0;
    std::string file_;
};

TEST_F(RollbackJournalTest, OverwritesAndAppendsAreUndoneAndCommitRemovesTheJournal) {
    const std::string before = readText(file_);
    for (const bool durable : {false, true}) {
        ASSERT_EQ(files_.beginJournal(handle_, durable), 0);
        EXPECT_FALSE(files_.journalBeside(handle_));  // made at the first write
        writeAt(10, text(600, 'x'));                  // over two slots
        writeAt(10, text(5, 'y'));                    // saved once
        writeAt(1290, text(2000, 'z'));               // over the end
        EXPECT_TRUE(files_.journalBeside(handle_));
        ASSERT_EQ(files_.rollBack(handle_, durable), 0);
        EXPECT_EQ(readText(file_), before) << durable;
        EXPECT_FALSE(journalPresent(file_));
    }
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, "c");
    ASSERT_EQ(files_.commitJournal(handle_), 0);
    EXPECT_FALSE(journalPresent(file_));
    EXPECT_EQ(readText(file_), "c" + before.substr(1));
}

TEST_F(RollbackJournalTest, ATornLastEntryAndAStaleJournalLeaveTheFileAlone) {
    const std::string before = readText(file_);
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, text(10, 'x'));
    writeAt(600, text(10, 'x'));
    // The journal cut inside its second entry: that entry's bytes were never
    // written over (as a kill between the two writes leaves it).
    const std::string journal = journalPathOf(file_);
    writeAt(600, text(10, 'a'));
    fs::resize_file(journal, fs::file_size(journal) - 100);
    ASSERT_EQ(files_.rollBack(handle_, false), 0);
    EXPECT_EQ(readText(file_), before);

    // A journal of another file of the same name (this one replaced since).
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, text(10, 'x'));
    const std::string changed = readText(file_);
    fs::copy_file(file_, file_ + ".new");
    fs::rename(file_ + ".new", file_);
    int32_t fresh = 0;
    ASSERT_EQ(files_.DOSOPN(file_, FileHandles::kReadWrite, fresh), 0);
    ASSERT_EQ(files_.rollBack(fresh, false), 0);
    EXPECT_EQ(readText(file_), changed);
    EXPECT_FALSE(journalPresent(file_));
}

TEST_F(RollbackJournalTest, GatheredWritesAreJournalledAndCountedByTheSeam) {
    const std::string before = readText(file_);
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    const std::string one = text(508, '1');
    const std::string gap(4, '\0');
    const std::string two = text(508, '2');
    const std::vector<std::span<const std::byte>> pieces = {bytesOf(one), bytesOf(gap),
                                                            bytesOf(two)};
    files_.writeSeam().arm(4, WriteSeam::Action::fail, ENOSPC);
    int64_t written = 0;
    ASSERT_EQ(files_.writeGathered(handle_, 1024, pieces, written), 0);
    EXPECT_EQ(written, 1020);
    EXPECT_EQ(readText(file_), before.substr(0, 1024) + one + gap + two);
    // Writes 1-3 were the journal's header, its entries and the file's;
    // the fourth, the journal's entries for this one, fails as a full disk
    // does: nothing written, the reason kept.
    ASSERT_EQ(files_.writeGathered(handle_, 0, pieces, written), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(files_.lastWriteError(handle_), ENOSPC);
    files_.writeSeam().disarm();
    ASSERT_EQ(files_.rollBack(handle_, false), 0);
    EXPECT_EQ(readText(file_), before);
}

}  // namespace
}  // namespace kavri::test
