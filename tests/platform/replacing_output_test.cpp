// The one rule by which outputs replace files: whole or not at all, the
// old file byte for byte after any failure, no temporary left, links and
// permissions as the rule says.
#include "platform/replacing_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "in_child.h"
#include "platform/held_signals.h"
#include "temp_dir.h"

namespace kavri {
namespace {

namespace fs = std::filesystem;

using test::inChild;

// Sorted because directory iteration has no set order. Dot files are listed too, so a hidden
// temporary left behind would show.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Follows links, and gives 0 for a path that cannot be read, since st starts zeroed. The mask
// drops the file type and keeps the permission, set-id and sticky bits.
int modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return static_cast<int>(st.st_mode & 07777);
}

// The result of write is not checked here: a failed write shows in what commit returns.
int writeWhole(const std::string& path, const std::string& text) {
    ReplacingOutput out(path);
    out.write(text);
    return out.commit();
}

class ReplacingOutputTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so every test starts with a directory of its
    // own.
    test::TempDir dir_;
    std::string file(const std::string& name) const { return dir_.file(name); }
};

TEST_F(ReplacingOutputTest, ReplacesWholeKeepingThePermissions) {
    ASSERT_EQ(writeWhole(file("new.txt"), "first\n"), 0);
    EXPECT_EQ(test::readBytes(file("new.txt")), "first\n");
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(file("new.txt")), static_cast<int>(0666 & ~mask));
    ::chmod(file("new.txt").c_str(), 0640);
    ASSERT_EQ(writeWhole(file("new.txt"), "second\n"), 0);
    EXPECT_EQ(test::readBytes(file("new.txt")), "second\n");
    EXPECT_EQ(modeOf(file("new.txt")), 0640);
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"new.txt"});
}

TEST_F(ReplacingOutputTest, ALinksFileIsReplacedAndOtherNamesKeepTheOld) {
    fs::create_directory(dir_.path() / "data");
    test::writeBytes(file("data/real.txt"), "old\n");
    fs::create_symlink("data/real.txt", dir_.path() / "link.txt");
    ASSERT_EQ(writeWhole(file("link.txt"), "new\n"), 0);
    // The link itself must survive: the new contents go to the file it points to, and no temporary
    // may stay in that file's folder.
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "link.txt"));
    EXPECT_EQ(test::readBytes(file("data/real.txt")), "new\n");
    EXPECT_EQ(entries(dir_.path() / "data"), std::vector<std::string>{"real.txt"});

    // Both names now share one inode holding "new". Replacing gives real.txt another inode, so
    // other.txt keeps the old contents; writing in place would have changed both.
    fs::create_hard_link(dir_.path() / "data/real.txt", dir_.path() / "other.txt");
    ASSERT_EQ(writeWhole(file("data/real.txt"), "newer\n"), 0);
    EXPECT_EQ(test::readBytes(file("data/real.txt")), "newer\n");
    EXPECT_EQ(test::readBytes(file("other.txt")), "new\n");
}

TEST_F(ReplacingOutputTest, AFailureLeavesTheOldFileAndNoTemporary) {
    test::writeBytes(file("out.txt"), "the old contents\n");
    // Not committed: nothing changes.
    {
        // The object goes out of scope without a commit, which must discard "half" and its
        // temporary.
        ReplacingOutput out(file("out.txt"));
        out.write("half");
    }
    // A write beyond the file-size limit, as on a full disk.
    const int status = inChild([&] {
        // Without this the write past the limit would raise SIGXFSZ and end the child, and
        // WIFEXITED below would fail. The limit itself ends with the child.
        held_signals::install();
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        ReplacingOutput out(file("out.txt"));
        const bool wrote = out.write(std::string(10000, 'x'));
        // 10000 bytes do not fit in 4096, so write fails, and commit must refuse with that same
        // error instead of replacing the file. The object is destroyed when the body returns,
        // before the child's _exit, so its cleanup has run when the parent lists the directory.
        return !wrote && out.commit() == EFBIG ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::readBytes(file("out.txt")), "the old contents\n");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"out.txt"});
    // A folder in the way, a folder that is not there.
    fs::create_directory(dir_.path() / "sub");
    // These errors are known from construction on, before anything is written or committed.
    EXPECT_EQ(ReplacingOutput(file("sub")).createError(), EISDIR);
    EXPECT_EQ(ReplacingOutput(file("none/out.txt")).createError(), ENOENT);
    EXPECT_EQ(ReplacingPath(file("none/out.gpkg")).createError(), ENOENT);
}

TEST_F(ReplacingOutputTest, APathForALibraryLivesInAPrivateFolder) {
    test::writeBytes(file("layers.gpkg"), "old layers");
    {
        ReplacingPath path(file("layers.gpkg"));
        ASSERT_EQ(path.createError(), 0);
        // The temporary keeps the target's own file name, and its folder is made directly inside
        // the target's directory.
        EXPECT_EQ(fs::path(path.temporary()).filename(), "layers.gpkg");
        EXPECT_EQ(fs::path(path.temporary()).parent_path().parent_path(), dir_.path());
        test::writeBytes(path.temporary(), "half");
        // A side file named after the temporary lands in the same private folder, so it must
        // vanish with it when there is no commit.
        test::writeBytes(path.temporary() + "-journal", "side file");
    }
    EXPECT_EQ(test::readBytes(file("layers.gpkg")), "old layers");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"layers.gpkg"});
    {
        // With true the temporary starts as a copy of the present file, so a library can add to
        // it; the old file still changes only at the commit.
        ReplacingPath path(file("layers.gpkg"), true);
        ASSERT_EQ(path.createError(), 0);
        EXPECT_EQ(test::readBytes(path.temporary()), "old layers");
        test::writeBytes(path.temporary(), "old layers and new ones");
        ASSERT_EQ(path.commit(), 0);
    }
    EXPECT_EQ(test::readBytes(file("layers.gpkg")), "old layers and new ones");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"layers.gpkg"});
    // A library that created nothing: the commit fails, the old file stays.
    ReplacingPath nothing(file("layers.gpkg"));
    // Nothing was ever written to the temporary path, so there is no file to move into place.
    EXPECT_EQ(nothing.commit(), ENOENT);
    EXPECT_EQ(test::readBytes(file("layers.gpkg")), "old layers and new ones");
}

TEST_F(ReplacingOutputTest, AFileWrittenElsewhereReplacesByTheSameRule) {
    test::writeBytes(file("db.rbx"), "old");
    ::chmod(file("db.rbx").c_str(), 0600);
    fs::create_symlink("db.rbx", dir_.path() / "db-link.rbx");
    test::writeBytes(file(".db.rbx.new"), "new");
    // The target is given through the link, so db.rbx is what gets replaced and the link stays.
    ASSERT_EQ(replaceFile(file(".db.rbx.new"), file("db-link.rbx")), 0);
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "db-link.rbx"));
    EXPECT_EQ(test::readBytes(file("db.rbx")), "new");
    // The mode comes from the replaced file, not from the new one, which was created with default
    // permissions.
    EXPECT_EQ(modeOf(file("db.rbx")), 0600);
    // A missing source is reported and must leave the target as it was.
    EXPECT_EQ(replaceFile(file("missing"), file("db.rbx")), ENOENT);
    EXPECT_EQ(test::readBytes(file("db.rbx")), "new");
}

}  // namespace
}  // namespace kavri
