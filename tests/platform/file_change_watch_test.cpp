// What the kernel tells of changes to an open file: anybody's write or any
// other change is seen, writes only while they are reported.
#include "platform/file_change_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "open_file.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::TempDir;

using Descriptor = test::OpenFile;

void writeAt(int fd, off_t offset) {
    const char byte = 'x';
    ASSERT_EQ(::pwrite(fd, &byte, 1, offset), 1);
}

TEST(FileChangeWatch, WritesAreSeenWhileReported) {
    const TempDir dir;
    const Descriptor own(dir.file("f"), O_RDWR | O_CREAT);
    FileChangeWatch watch(own.fd(), dir.file("f"));
    ASSERT_TRUE(watch.watching());
    EXPECT_TRUE(watch.unchanged());
    writeAt(own.fd(), 0);
    writeAt(own.fd(), 600);
    EXPECT_FALSE(watch.unchanged());
    EXPECT_TRUE(watch.take());
    EXPECT_TRUE(watch.unchanged());
    char byte = 0;
    ASSERT_EQ(::pread(own.fd(), &byte, 1, 0), 1);  // reads change nothing
    EXPECT_TRUE(watch.unchanged());

    // Writes not reported, other changes still.
    ASSERT_TRUE(watch.ignoreWrites());
    writeAt(own.fd(), 7);
    EXPECT_TRUE(watch.unchanged());
    ASSERT_TRUE(watch.reportWrites());
    EXPECT_TRUE(watch.unchanged());
    writeAt(own.fd(), 8);
    EXPECT_FALSE(watch.unchanged());
    EXPECT_TRUE(watch.take());
    ASSERT_TRUE(watch.ignoreWrites());
    ASSERT_EQ(::fchmod(own.fd(), 0640), 0);
    EXPECT_FALSE(watch.unchanged());
    EXPECT_FALSE(watch.take());
    EXPECT_FALSE(watch.watching());
    EXPECT_FALSE(watch.reportWrites());

    // A new name for the file.
    FileChangeWatch watch2(own.fd(), dir.file("f"));
    ASSERT_TRUE(watch2.watching());
    const std::string other = dir.file("link");
    ASSERT_EQ(::link(dir.file("f").c_str(), other.c_str()), 0);
    EXPECT_FALSE(watch2.unchanged());  // a new name changes the file's link count
    EXPECT_FALSE(watch2.take());       // and that is no write: nothing is trusted after it
    EXPECT_FALSE(watch2.watching());
    EXPECT_FALSE(watch2.unchanged());

    // Another process writes through a descriptor and a path of its own.
    FileChangeWatch again(own.fd(), dir.file("f"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = ::open(other.c_str(), O_WRONLY);
        const char b = 'y';
        ::_exit(fd >= 0 && ::pwrite(fd, &b, 1, 5) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(again.unchanged());
    EXPECT_TRUE(again.take());  // a write of the contents
}

TEST(FileChangeWatch, AttributesRenamesAndRemovalAreNoWrites) {
    const TempDir dir;
    struct Case {
        const char* what;
        int (*change)(const std::string& path, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"mode", [](const std::string& p, const std::string&) { return ::chmod(p.c_str(), 0600); }},
        {"rename",
         [](const std::string& p, const std::string& e) { return ::rename(p.c_str(), e.c_str()); }},
        {"removal", [](const std::string& p, const std::string&) { return ::unlink(p.c_str()); }},
        {"truncation",
         [](const std::string& p, const std::string&) { return ::truncate(p.c_str(), 0); }},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(std::string("f-") + c.what);
        const Descriptor own(path, O_RDWR | O_CREAT);
        writeAt(own.fd(), 10);
        FileChangeWatch watch(own.fd(), path);
        ASSERT_TRUE(watch.watching()) << c.what;
        ASSERT_EQ(c.change(path, dir.file(std::string("moved-") + c.what)), 0) << c.what;
        EXPECT_FALSE(watch.unchanged()) << c.what;
        if (std::string(c.what) == "truncation") {
            EXPECT_TRUE(watch.take()) << c.what;  // a change of the contents
        } else {
            EXPECT_FALSE(watch.take()) << c.what;
        }
    }
}

TEST(FileChangeWatch, APathThatNamesAnotherFileLeavesTheOpenFileWatched) {
    const TempDir dir;
    const Descriptor own(dir.file("f"), O_RDWR | O_CREAT);
    const Descriptor other(dir.file("g"), O_RDWR | O_CREAT);
    FileChangeWatch watch(own.fd(), dir.file("g"));  // as if g had replaced f's name
    ASSERT_TRUE(watch.ignoreWrites());
    writeAt(own.fd(), 0);
    ASSERT_TRUE(watch.reportWrites());
    EXPECT_TRUE(watch.take());
    EXPECT_TRUE(watch.unchanged());
    writeAt(other.fd(), 0);
    EXPECT_TRUE(watch.unchanged());
    const Descriptor again(dir.file("f"), O_WRONLY);
    writeAt(again.fd(), 3);
    EXPECT_FALSE(watch.unchanged());
    EXPECT_TRUE(watch.take());
}

// A write through a second path of the file (a hard link, opened anew by
// another process) is seen, on each file system whose files are watched: the
// test folder's (ext4 here) and /dev/shm (tmpfs).
TEST(FileChangeWatch, AWriteThroughASecondPathIsSeenOnEveryWatchedFileSystem) {
    const TempDir dir;
    int watched = 0;
    for (const std::string& folder : {dir.path().string(), std::string("/dev/shm")}) {
        const std::string first = folder + "/watch-first-" + std::to_string(::getpid());
        const std::string second = folder + "/watch-second-" + std::to_string(::getpid());
        {
            const Descriptor own(first, O_RDWR | O_CREAT);
            ASSERT_GE(own.fd(), 0) << folder;
            ASSERT_EQ(::link(first.c_str(), second.c_str()), 0) << folder;
            FileChangeWatch watch(own.fd(), first);
            if (watch.watching()) {
                ++watched;
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    const int fd = ::open(second.c_str(), O_WRONLY);
                    const char byte = 'y';
                    _exit(fd >= 0 && ::pwrite(fd, &byte, 1, 100) == 1 ? 0 : 1);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_EQ(status, 0);
                EXPECT_FALSE(watch.unchanged()) << folder;
            }
        }
        ::unlink(first.c_str());
        ::unlink(second.c_str());
    }
    EXPECT_GE(watched, 1);  // at least the test folder is on a watched file system
}

TEST(FileChangeWatch, NothingIsWatchedOffLocalFileSystems) {
    // procfs is not among the file systems whose changes the kernel sees
    // whole; neither is a descriptor that is not open.
    const Descriptor proc("/proc/self/status", O_RDONLY);
    ASSERT_GE(proc.fd(), 0);
    FileChangeWatch watch(proc.fd(), "/proc/self/status");
    EXPECT_FALSE(watch.watching());
    EXPECT_FALSE(watch.take());
    EXPECT_FALSE(watch.unchanged());
    EXPECT_FALSE(FileChangeWatch(-1, "").watching());
}

}  // namespace
}  // namespace kavri
