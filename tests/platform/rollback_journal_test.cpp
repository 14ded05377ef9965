// The rollback journal through the file handles: what a change overwrote or
// appended is put back, a torn last entry stands for bytes not yet written,
// a journal of a file since replaced is dropped, and gathered writes put
// their pieces one after another.
#include "platform/rollback_journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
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

// What a change overwrote or appended is put back; a commit leaves the
// journal finished, with nothing to undo.
TEST_F(RollbackJournalTest, OverwritesAndAppendsAreUndoneAndCommitFinishesTheJournal) {
    const std::string before = readText(file_);
    for (const bool durable : {false, true}) {
        ASSERT_EQ(files_.beginJournal(handle_, durable), 0);
        EXPECT_EQ(journalPresent(file_), durable);  // made at the first write, then kept
        writeAt(10, text(600, 'x'));                // over two slots
        writeAt(10, text(5, 'y'));                  // saved once
        writeAt(1290, text(2000, 'z'));             // over the end
        EXPECT_TRUE(files_.journalToUndo(handle_));
        ASSERT_EQ(files_.rollBack(handle_, durable), 0);
        EXPECT_EQ(readText(file_), before) << durable;
        EXPECT_FALSE(files_.journalToUndo(handle_));
    }
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, "c");
    ASSERT_EQ(files_.commitJournal(handle_), 0);
    EXPECT_TRUE(journalPresent(file_));
    EXPECT_FALSE(files_.journalToUndo(handle_));
    EXPECT_EQ(readText(journalPathOf(file_)).substr(0, 8), "RBXJDONE");
    ASSERT_EQ(files_.rollBack(handle_, false), 0);  // a finished journal changes nothing
    EXPECT_EQ(readText(file_), "c" + before.substr(1));
}

// The journal is written over from its start by each change: the entries a
// longer change left behind it are never taken for the next one's, whether
// the same program or another made them.
TEST_F(RollbackJournalTest, EntriesOfAnEarlierChangeAreNotUndoneWithALaterOne) {
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, text(1300, 'p'));  // three slots' entries
    ASSERT_EQ(files_.commitJournal(handle_), 0);
    const std::string afterFirst = readText(file_);
    const std::size_t longJournal = readText(journalPathOf(file_)).size();

    FileHandles other;
    int32_t second = 0;
    ASSERT_EQ(other.DOSOPN(file_, FileHandles::kReadWrite, second), 0);
    for (FileHandles* writer : {&files_, &other}) {
        const int32_t h = writer == &files_ ? handle_ : second;
        ASSERT_FALSE(writer->journalToUndo(h));
        ASSERT_EQ(writer->beginJournal(h, false), 0);
        int32_t position = 0;
        ASSERT_EQ(writer->DOSSEK(h, FileHandles::kFromStart, 700, position), 0);
        const std::string q = text(10, 'q');
        int32_t written = 0;
        ASSERT_EQ(writer->DOSWR(h, bytesOf(q), written), 0);
        EXPECT_EQ(readText(journalPathOf(file_)).size(), longJournal);  // written over in place
        // Ended here, as a killed writer: the next one undoes this change
        // alone.
        ASSERT_TRUE(files_.journalToUndo(handle_));
        ASSERT_EQ(files_.rollBack(handle_, false), 0);
        EXPECT_EQ(readText(file_), afterFirst);
        writer->rollBack(h, false);
    }
}

// The journal stays beside the file while any program has the file open,
// and goes with the last close.
TEST_F(RollbackJournalTest, TheLastCloseRemovesAFinishedJournal) {
    FileHandles other;
    int32_t second = 0;
    ASSERT_EQ(other.DOSOPN(file_, FileHandles::kReadWrite, second), 0);
    ASSERT_EQ(other.lock(second, LockRange::inUse, LockKind::shared, false), 0);
    ASSERT_EQ(files_.lock(handle_, LockRange::inUse, LockKind::shared, false), 0);
    ASSERT_FALSE(files_.journalToUndo(handle_));
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, "c");
    ASSERT_EQ(files_.commitJournal(handle_), 0);
    ASSERT_EQ(files_.DOSCLS(handle_), 0);
    EXPECT_TRUE(journalPresent(file_));
    ASSERT_FALSE(other.journalToUndo(second));
    ASSERT_EQ(other.DOSCLS(second), 0);
    EXPECT_FALSE(journalPresent(file_));
    // A live journal stays, whoever closes.
    ASSERT_EQ(files_.DOSOPN(file_, FileHandles::kReadWrite, handle_), 0);
    ASSERT_EQ(files_.beginJournal(handle_, false), 0);
    writeAt(0, "d");
    ASSERT_EQ(files_.DOSCLS(handle_), 0);
    EXPECT_TRUE(journalPresent(file_));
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
    EXPECT_FALSE(files_.journalToUndo(fresh));
    ASSERT_EQ(files_.rollBack(fresh, false), 0);
    EXPECT_EQ(readText(file_), changed);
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
    // Writes 1-3 were the journal's making, its header with the entries and
    // the file's;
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
