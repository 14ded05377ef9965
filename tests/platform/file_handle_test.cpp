/*
 * Checks a table of numbered file handles that behaves like the DOS calls: each call returns an
 * error code and passes its result back through a reference. A handle comes from creating or
 * opening a file, serves for reading, writing, seeking and locking, and is invalid once closed,
 * after which its number can be given out again. Most tests compare the codes, and where contents
 * matter they read the file back by its path, apart from the handle.
 */
#include "platform/file_handle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The result only points into the string. A temporary made from a literal lives until the end of
// the full expression, which is long enough for a call but not for a span that is stored.
std::span<const std::byte> bytesOf(const std::string& s) {
    return std::as_bytes(std::span(s));
}

// n is the count a read returned; it must lie between 0 and the size of b, since a negative value
// would turn into a huge length.
std::string textOf(std::span<const std::byte> b, int32_t n) {
    return std::string(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(n));
}

TEST(FileHandles, CreateWriteSeekReadBack) {
    TempDir dir;
    FileHandles handles;
    const std::string name = dir.file("KAVRBX.RBX");
    int32_t h = 0;
    // The name carries a trailing NUL, which must not become part of the file name: the file is
    // read back below without it.
    ASSERT_EQ(handles.DOSCRE(name + std::string(1, '\0'), 0, h), dos::kOk);
    EXPECT_GE(h, FileHandles::kFirstHandle);

    int32_t n = -1, pos = -1;
    EXPECT_EQ(handles.DOSWR(h, bytesOf("0123456789"), n), dos::kOk);
    EXPECT_EQ(n, 10);
    // A write beyond the end leaves a gap of zeros.
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromStart, 14, pos), dos::kOk);
    EXPECT_EQ(pos, 14);
    EXPECT_EQ(handles.DOSWR(h, bytesOf("XY"), n), dos::kOk);

    std::array<std::byte, 8> buffer{};
    // Eight bytes from offset 3 are the digits 3 to 9 and the first zero of the gap at offset 10.
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromStart, 3, pos), dos::kOk);
    EXPECT_EQ(handles.DOSRD(h, buffer, n), dos::kOk);
    EXPECT_EQ(textOf(buffer, n), "3456789" + std::string(1, '\0'));
    // A short read at the end, then nothing beyond it.
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromStart, 12, pos), dos::kOk);
    // The file is 16 bytes long: 10 digits, 4 zeros and XY. From offset 12 only 4 of the 8 bytes
    // asked for are left, and a short read is no error.
    EXPECT_EQ(handles.DOSRD(h, buffer, n), dos::kOk);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(textOf(buffer, n), std::string(2, '\0') + "XY");
    EXPECT_EQ(handles.DOSRD(h, buffer, n), dos::kOk);
    EXPECT_EQ(n, 0);
    // Two back from the end at 16 is 14, and four back from there is 10.
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromEnd, -2, pos), dos::kOk);
    EXPECT_EQ(pos, 14);
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromCurrent, -4, pos), dos::kOk);
    EXPECT_EQ(pos, 10);

    EXPECT_EQ(handles.DOSCLS(h), dos::kOk);
    EXPECT_EQ(readBytes(name), "0123456789" + std::string(4, '\0') + "XY");

    // Reopened read-write, then created again: truncated.
    ASSERT_EQ(handles.DOSOPN(name, FileHandles::kReadWrite, h), dos::kOk);
    // Opening starts at offset 0 and keeps the contents, so only the first two bytes are replaced.
    EXPECT_EQ(handles.DOSWR(h, bytesOf("AB"), n), dos::kOk);
    EXPECT_EQ(handles.DOSCLS(h), dos::kOk);
    EXPECT_EQ(readBytes(name), "AB23456789" + std::string(4, '\0') + "XY");
    ASSERT_EQ(handles.DOSCRE(name, 0, h), dos::kOk);
    EXPECT_EQ(handles.DOSCLS(h), dos::kOk);
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
}

TEST(FileHandles, OpenErrors) {
    TempDir dir;
    writeBytes(dir.file("plain"), "x");
    FileHandles handles;
    struct Case {
        std::string name;
        int32_t mode;
        int32_t error;
    };
    const Case cases[] = {
        {dir.file("missing.rbx"), 2, dos::kFileNotFound},
        {dir.file("nodir/x.rbx"), 2, dos::kPathNotFound},
        {dir.file("plain/x.rbx"), 2, dos::kPathNotFound},  // a file is no directory
        {dir.path().string(), 0, dos::kAccessDenied},      // a directory is no file
        {dir.file("plain"), 3, dos::kInvalidAccessCode},
        {"", 2, dos::kFileNotFound},
    };
    for (const Case& c : cases) {
        // Starts at a value other than 0 to show that a failed open sets the handle to 0.
        int32_t h = 99;
        EXPECT_EQ(handles.DOSOPN(c.name, c.mode, h), c.error) << c.name << " mode " << c.mode;
        EXPECT_EQ(h, 0) << c.name;
    }
    int32_t h = 0;
    EXPECT_EQ(handles.DOSCRE(dir.file("nodir/x.rbx"), 0, h), dos::kPathNotFound);
    EXPECT_EQ(handles.DOSCRE(dir.path().string(), 0, h), dos::kAccessDenied);
    EXPECT_EQ(handles.DOSCRE(dir.file("label"), FileHandles::kAttrVolume, h), dos::kAccessDenied);
    // None of the failed calls may use up a place in the table.
    EXPECT_EQ(handles.openCount(), 0);
}

TEST(FileHandles, AccessFollowsTheOpenMode) {
    TempDir dir;
    writeBytes(dir.file("f"), "abc");
    FileHandles handles;
    int32_t ro = 0, wo = 0, n = 0;
    ASSERT_EQ(handles.DOSOPN(dir.file("f"), FileHandles::kReadOnly, ro), dos::kOk);
    // The same file may be open twice; each handle keeps the access mode of its own opening.
    ASSERT_EQ(handles.DOSOPN(dir.file("f"), FileHandles::kWriteOnly, wo), dos::kOk);
    EXPECT_NE(ro, wo);
    std::array<std::byte, 3> buffer{};
    EXPECT_EQ(handles.DOSWR(ro, bytesOf("Z"), n), dos::kAccessDenied);
    EXPECT_EQ(handles.DOSRD(wo, buffer, n), dos::kAccessDenied);
    EXPECT_EQ(handles.DOSRD(ro, buffer, n), dos::kOk);
    EXPECT_EQ(textOf(buffer, n), "abc");
    EXPECT_EQ(readBytes(dir.file("f")), "abc");
}

TEST(FileHandles, InvalidHandlesAndSeeks) {
    TempDir dir;
    FileHandles handles;
    int32_t h = 0, n = 0, pos = 77;
    ASSERT_EQ(handles.DOSCRE(dir.file("f"), 0, h), dos::kOk);
    std::array<std::byte, 4> buffer{};
    // Covers the numbers below the first handle, the one just past the only open handle, and both
    // ends of the integer range, so a table index worked out from the number must not overflow.
    for (const int32_t bad : {0, 1, 2, 4, h + 1, 255, -1, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(handles.DOSCLS(bad), dos::kInvalidHandle) << bad;
        EXPECT_EQ(handles.DOSRD(bad, buffer, n), dos::kInvalidHandle) << bad;
        EXPECT_EQ(handles.DOSWR(bad, buffer, n), dos::kInvalidHandle) << bad;
        EXPECT_EQ(handles.DOSSEK(bad, 0, 0, pos), dos::kInvalidHandle) << bad;
    }
    EXPECT_EQ(handles.DOSSEK(h, 3, 0, pos), dos::kInvalidFunction);
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromStart, -1, pos), dos::kSeekError);
    EXPECT_EQ(pos, 77);  // unchanged on failure
    // The position is a signed 32-bit number: INT32_MAX can still be reached, one byte further is
    // a seek error and leaves the position where it was.
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromStart, INT32_MAX, pos), dos::kOk);
    EXPECT_EQ(handles.DOSSEK(h, FileHandles::kFromCurrent, 1, pos), dos::kSeekError);
    EXPECT_EQ(pos, INT32_MAX);

    // A closed handle is invalid from then on.
    EXPECT_EQ(handles.DOSCLS(h), dos::kOk);
    EXPECT_EQ(handles.DOSCLS(h), dos::kInvalidHandle);
    EXPECT_EQ(handles.DOSWR(h, buffer, n), dos::kInvalidHandle);
}

TEST(FileHandles, TooManyOpenFilesAndReuse) {
    TempDir dir;
    writeBytes(dir.file("f"), "");
    // With room for three files, the handles are 5, 6 and 7, and a fourth open or create fails.
    FileHandles handles(3);
    std::vector<int32_t> open;
    for (int i = 0; i < 3; ++i) {
        int32_t h = 0;
        ASSERT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kOk);
        open.push_back(h);
    }
    EXPECT_EQ(open, (std::vector<int32_t>{5, 6, 7}));
    int32_t h = 0;
    EXPECT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kTooManyOpenFiles);
    EXPECT_EQ(handles.DOSCRE(dir.file("g"), 0, h), dos::kTooManyOpenFiles);
    // Closing the middle handle leaves 6 as the only free number, so the next open must return it.
    EXPECT_EQ(handles.DOSCLS(6), dos::kOk);
    EXPECT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kOk);
    EXPECT_EQ(h, 6);  // the lowest free handle, as on DOS
}

TEST(FileHandles, HandlesOfTwoTablesAreIndependent) {
    TempDir dir;
    writeBytes(dir.file("f"), "");
    FileHandles a, b;
    int32_t h = 0;
    ASSERT_EQ(a.DOSOPN(dir.file("f"), 2, h), dos::kOk);
    EXPECT_EQ(b.DOSCLS(h), dos::kInvalidHandle);
    EXPECT_EQ(a.DOSCLS(h), dos::kOk);
}

TEST(FileHandles, CreateWithoutTruncationKeepsWhatAnotherRunWrote) {
    TempDir dir;
    FileHandles handles;
    int32_t h = 0;
    ASSERT_EQ(handles.DOSOPC(dir.file("new.rbx"), 0, h), dos::kOk);  // made
    int32_t n = 0;
    EXPECT_EQ(handles.DOSWR(h, bytesOf("laid out"), n), dos::kOk);
    // The first handle is still open here; the second call must neither fail nor cut the file.
    int32_t again = 0;
    ASSERT_EQ(handles.DOSOPC(dir.file("new.rbx"), 0, again), dos::kOk);  // opened as it is
    EXPECT_EQ(readBytes(dir.file("new.rbx")), "laid out");
    EXPECT_EQ(handles.fileName(again), dir.file("new.rbx"));
    EXPECT_EQ(handles.DOSOPC(dir.file("nodir/x.rbx"), 0, h), dos::kPathNotFound);
}

TEST(FileHandles, TheNameOfAReplacedFileNoLongerNamesTheOpenOne) {
    TempDir dir;
    writeBytes(dir.file("f"), "old");
    FileHandles handles;
    int32_t h = 0;
    ASSERT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kOk);
    EXPECT_TRUE(handles.namesFile(h, dir.file("f") + "  "));
    writeBytes(dir.file("copy"), "new");
    // The rename puts another file under the name f, while h still refers to the old one. So the
    // check has to compare the files themselves and not just the names.
    std::filesystem::rename(dir.file("copy"), dir.file("f"));
    EXPECT_FALSE(handles.namesFile(h, dir.file("f")));
    std::filesystem::remove(dir.file("f"));
    EXPECT_FALSE(handles.namesFile(h, dir.file("f")));
}

TEST(FileHandles, LocksTakenAreKnownUntilGivenBackOrClosed) {
    TempDir dir;
    writeBytes(dir.file("f"), "");
    FileHandles handles;
    int32_t h = 0;
    ASSERT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kOk);
    EXPECT_FALSE(handles.heldLock(h, LockRange::writes));
    ASSERT_EQ(handles.lock(h, LockRange::writes, LockKind::exclusive, false), 0);
    ASSERT_EQ(handles.lock(h, LockRange::inUse, LockKind::shared, false), 0);
    EXPECT_EQ(handles.heldLock(h, LockRange::writes), LockKind::exclusive);
    EXPECT_EQ(handles.heldLock(h, LockRange::inUse), LockKind::shared);
    ASSERT_EQ(handles.unlock(h, LockRange::writes), 0);
    EXPECT_FALSE(handles.heldLock(h, LockRange::writes));
    // The inUse lock was not given back, so closing must forget it; otherwise the next file in
    // this slot would seem to hold it.
    EXPECT_EQ(handles.DOSCLS(h), dos::kOk);
    ASSERT_EQ(handles.DOSOPN(dir.file("f"), 2, h), dos::kOk);  // the same slot again
    EXPECT_FALSE(handles.heldLock(h, LockRange::inUse));
}

}  // namespace
}  // namespace kavri
