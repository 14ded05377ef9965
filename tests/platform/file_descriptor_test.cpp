// An owned descriptor: reads at offsets, new files that must not exist, a
// file made without a name and linked in, and whether a name is its entry.
#include "platform/file_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/same_file.h"
#include "temp_dir.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

TEST(FileDescriptor, ReadsAtOffsetsToTheEnd) {
    TempDir dir;
    writeBytes(dir.file("data"), "0123456789");
    int error = -1;
    const FileDescriptor file =
        FileDescriptor::open(dir.file("data"), FileDescriptor::Access::read, error);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(error, 0);
    EXPECT_EQ(file.regularFileSize(), 10);
    std::string bytes(4, '\0');
    EXPECT_EQ(file.readAt(bytes.data(), 4, 8), 2);
    EXPECT_EQ(bytes.substr(0, 2), "89");
    EXPECT_EQ(file.readAt(bytes.data(), 4, 10), 0);

    const FileDescriptor folder =
        FileDescriptor::open(dir.path().string(), FileDescriptor::Access::read, error);
    EXPECT_FALSE(folder.regularFileSize().has_value());
    const FileDescriptor none =
        FileDescriptor::open(dir.file("none"), FileDescriptor::Access::read, error);
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(error, ENOENT);
}

TEST(FileDescriptor, NewFilesLinksAndEntries) {
    TempDir dir;
    int error = 0;
    FileDescriptor made = FileDescriptor::createNew(dir.file("new"), 0600, error);
    ASSERT_TRUE(made.isOpen());
    EXPECT_TRUE(made.isEntry(dir.file("new")));
    const FileDescriptor again = FileDescriptor::createNew(dir.file("new"), 0600, error);
    EXPECT_FALSE(again.isOpen());
    EXPECT_EQ(error, EEXIST);

    // A symbolic link is not the file's entry, and a reader that refuses
    // links does not open it.
    fs::create_symlink(dir.file("new"), dir.file("link"));
    EXPECT_FALSE(made.isEntry(dir.file("link")));
    EXPECT_EQ(sameExistingFile(dir.file("link"), dir.file("new")), true);
    EXPECT_FALSE(sameExistingFile(dir.file("link"), dir.file("none")).has_value());
    EXPECT_FALSE(
        FileDescriptor::open(dir.file("link"), FileDescriptor::Access::read, error, true).isOpen());
    EXPECT_EQ(error, ELOOP);

    // Moved, the descriptor stays open in its new owner only.
    const FileDescriptor moved = std::move(made);
    EXPECT_TRUE(moved.isOpen());
    EXPECT_TRUE(removeFileName(dir.file("new")));
    EXPECT_FALSE(moved.isEntry(dir.file("new")));
    EXPECT_FALSE(removeFileName(dir.file("new")));

    const FileDescriptor unnamed = FileDescriptor::unnamedIn(dir.path().string(), 0600, error);
    if (!unnamed.isOpen()) {
        // A file system without unnamed files says so; squeeze then names
        // its file at once.
        EXPECT_EQ(error, EOPNOTSUPP);
        return;
    }
    writeBytes(dir.file("taken"), "x");
    EXPECT_EQ(unnamed.linkAs(dir.file("taken")), EEXIST);
    EXPECT_EQ(unnamed.linkAs(dir.file("named")), 0);
    EXPECT_TRUE(unnamed.isEntry(dir.file("named")));
}

}  // namespace
}  // namespace kavri::test
