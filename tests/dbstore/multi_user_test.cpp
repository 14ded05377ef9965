// ZMULTU: a lock takes the permanent section afresh once, an unlock flushes.
#include <array>
#include <fstream>
#include <vector>

#include "rbx_fixture.h"

namespace kavri::test {
namespace {

class MultiUserTest : public RbxTest {
  protected:
    // A file whose record 1 holds 10 x n in word n.
    Table sectionFile() {
        writeFile(path("perm.rbx"),
                  fileImage(2, [](int64_t a) { return static_cast<int32_t>(a * 10); }));
        Table t = openTable(path("perm.rbx"), 255);
        lib.messageLevel = 10;
        return t;
    }
    BufferPool& bufpol() { return lib.BUFPOL; }
    // Another process changes word 130 (record 2, word 3) in place.
    void changeWord130(char value) {
        std::fstream other(path("perm.rbx"), std::ios::in | std::ios::out | std::ios::binary);
        other.seekp(kSlotBytes + 2 * kCharsPerWord);
        const std::array<char, 4> bytes = {value, 0, 0, 0};
        other.write(bytes.data(), bytes.size());
    }
};

TEST_F(MultiUserTest, TwoLocksReadThePermanentSectionOnce) {
    Table t = sectionFile();
    ZMULTU(lib, t, true);
    EXPECT_EQ(iflWord(t, ifl::kKlock), kLocked);
    for (int n = 1; n <= kPermWords; ++n) ASSERT_EQ(permWord(t, n), 10 * n) << n;
    EXPECT_TRUE(bufpol().buffer(1).saveRecord);
    ZBDUMP(lib, t, 1);
    permWord(t, 2) = -1;
    ZMULTU(lib, t, true);
    // Record 1 was read twice by the first lock (once to see whether another
    // process changed the section, once into the pool) and not by the second.
    EXPECT_EQ(physicalRecords(false), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(countLines("---RBX:  ZMULTU:  Read Perm"), 1);
    EXPECT_EQ(permWord(t, 2), -1);
    EXPECT_EQ(
        countLines("----RBX--- DEBUG:  Enter ZMULTU;  Unit:  71  KMULT:  2,  KLOCK:  2  LOCK: T"),
        1);
}

TEST_F(MultiUserTest, LockTakesTheBufferedCopy) {
    Table t = sectionFile();
    std::array<int32_t, 1> word = {777};
    ZPTREC(lib, t, word, 1, 2, false);
    lines.clear();
    ZMULTU(lib, t, true);
    EXPECT_TRUE(physicalRecords(false).empty());
    EXPECT_EQ(permWord(t, 2), 777);
    EXPECT_EQ(permWord(t, 3), 30);
}

TEST_F(MultiUserTest, UnlockAlwaysFlushesAndEmptiesThePool) {
    Table t = sectionFile();
    ASSERT_EQ(iflWord(t, ifl::kKlock), 0);
    std::array<int32_t, 1> word = {-5};
    ZPTREC(lib, t, word, 1, 130, true);
    ZMULTU(lib, t, false);
    EXPECT_EQ(iflWord(t, ifl::kKlock), kUnlocked);
    EXPECT_EQ(fileWord(readFile(path("perm.rbx")), 130), -5);
    for (const PoolBuffer& b : bufpol().buffers) {
        EXPECT_EQ(b.currentRecord, -1);
        EXPECT_FALSE(b.saveRecord);
    }
    lines.clear();
    ZGTREC(lib, t, word, 1, 130, false);
    EXPECT_EQ(physicalRecords(false), std::vector<int32_t>{2});
    ZMULTU(lib, t, false);
    EXPECT_EQ(iflWord(t, ifl::kKlock), kUnlocked);
    EXPECT_EQ(countLines("---RBX:  ZMULTU:  Dump Buffs"), 1);
}

// Between a lock and its unlock no other process writes the file, so a
// record written or read once is not read from the disk again; the next lock
// reads the disk afresh and sees what another process wrote meanwhile.
TEST_F(MultiUserTest, ALockReadsEachRecordFromTheDiskOnce) {
    Table t = sectionFile();
    const FileHandles& files = lib.handles;
    const int64_t before = files.readCalls();
    ZMULTU(lib, t, true);  // record 1: once for the check, once into the pool
    std::array<int32_t, 1> word = {-5};
    ZPTREC(lib, t, word, 1, 130, false);  // record 2 is read, then changed
    ZBDUMP(lib, t, 1);                    // both written and released
    ZGTREC(lib, t, word, 1, 130, false);
    EXPECT_EQ(word[0], -5);
    ZGTREC(lib, t, word, 1, 3, false);
    EXPECT_EQ(word[0], 30);
    EXPECT_EQ(files.readCalls() - before, 2);
    // The reads are still traced as the library makes them.
    EXPECT_EQ(physicalRecords(false), (std::vector<int32_t>{1, 1, 2, 2, 1}));
    ZMULTU(lib, t, false);

    changeWord130(99);
    const int64_t unlocked = files.readCalls();
    ZMULTU(lib, t, true);
    ZGTREC(lib, t, word, 1, 130, false);
    EXPECT_EQ(word[0], 99);
    EXPECT_EQ(files.readCalls() - unlocked, 2);
    ZMULTU(lib, t, false);
}

// The records written or read under one lock are kept for the next when
// the kernel saw nobody change the file in between (a local file system);
// any change, also through another descriptor of this process, drops them.
TEST_F(MultiUserTest, TheNextLockReadsNothingWhenNobodyChangedTheFile) {
    Table t = sectionFile();
    const FileHandles& files = lib.handles;
    std::array<int32_t, 1> word = {-5};
    ZMULTU(lib, t, true);
    ZPTREC(lib, t, word, 1, 130, false);
    ZMULTU(lib, t, false);

    const int64_t kept = files.readCalls();
    lines.clear();
    ZMULTU(lib, t, true);
    ZGTREC(lib, t, word, 1, 130, false);
    EXPECT_EQ(word[0], -5);
    EXPECT_EQ(files.readCalls() - kept, 0);
    // The reads are still traced as the library makes them.
    EXPECT_EQ(physicalRecords(false), (std::vector<int32_t>{1, 1, 2}));
    ZMULTU(lib, t, false);

    changeWord130(42);
    const int64_t changed = files.readCalls();
    ZMULTU(lib, t, true);
    ZGTREC(lib, t, word, 1, 130, false);
    EXPECT_EQ(word[0], 42);
    EXPECT_EQ(files.readCalls() - changed, 2);
    ZMULTU(lib, t, false);
}

}  // namespace
}  // namespace kavri::test
