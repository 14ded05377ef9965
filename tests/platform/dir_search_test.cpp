/*
 * Checks a file search in the DOS manner against real files in a temporary directory. DOSFF starts
 * a search and fills its entry with the first match; DOSFN moves the same DirSearch on to the
 * next, until a status other than kOk ends it. The tests cover which names match and in what
 * order, what the entry tells of a file, and how dates and times are packed into 16 bits.
 */
#include "platform/dir_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::TempDir;
using test::writeBytes;

// Collects the names by calling DOSFF once and then DOSFN on the same search. Any status but kOk
// ends the loop, so an error gives the same empty list as no match; tests that care about the
// difference must look at the status itself.
std::vector<std::string> allNames(const std::string& pattern, int32_t attribute) {
    std::vector<std::string> names;
    DirSearch search;
    for (int32_t status = DOSFF(pattern, attribute, search); status == dos::kOk;
         status = DOSFN(search)) {
        names.push_back(search.entry.name);
    }
    return names;
}

// Sets the file's modification time to a local date and time.
void setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date; a
    // fixed one could move the time by an hour.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(DirSearch, FindsMatchesInNameOrderThenNoMoreFiles) {
    TempDir dir;
    // The files are made out of name order, so a sorted result cannot come from the order of
    // creation.
    for (const char* name : {"STORM.RBX", "B.RBX", "A.RBX", "A.TXT", "README", ".HIDDEN.RBX"}) {
        writeBytes(dir.file(name), "");
    }
    // The directory matches *.RBX too, but is listed only when the directory attribute is asked
    // for.
    std::filesystem::create_directory(dir.file("SUB.RBX"));
    struct Case {
        std::string pattern;
        int32_t attribute;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.RBX", 0, {"A.RBX", "B.RBX", "STORM.RBX"}},
        {"?.RBX", 0, {"A.RBX", "B.RBX"}},
        {"A.*", 0, {"A.RBX", "A.TXT"}},
        {"*.*", 0, {"A.RBX", "A.TXT", "B.RBX", "README", "STORM.RBX"}},
        {"README.*", 0, {"README"}},
        {"*.RBX", kDirAttrDirectory, {"A.RBX", "B.RBX", "STORM.RBX", "SUB.RBX"}},
        {"*.RBX", kDirAttrHidden, {".HIDDEN.RBX", "A.RBX", "B.RBX", "STORM.RBX"}},
        {"STORM.RBX", 0, {"STORM.RBX"}},
        {"storm.rbx", 0, {}},  // names compare exactly
        {"*.DAT", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(allNames(dir.file(c.pattern), c.attribute), c.names) << c.pattern;
    }
    DirSearch search;
    EXPECT_EQ(DOSFF(dir.file("*.DAT"), 0, search), dos::kNoMoreFiles);
    EXPECT_EQ(DOSFN(search), dos::kNoMoreFiles);
    EXPECT_EQ(DOSFF(dir.file("nodir/*.RBX"), 0, search), dos::kPathNotFound);
    DirSearch fresh;
    EXPECT_EQ(DOSFN(fresh), dos::kNoMoreFiles);
}

TEST(DirSearch, EntryCarriesSizeDateTimeAndAttribute) {
    TempDir dir;
    const std::string name = dir.file("KAVRBX.RBX");
    writeBytes(name, std::string(1016, 'x'));
    setLocalTime(name, 1991, 3, 5, 9, 7, 3);
    DirSearch search;
    // Blanks after the name are not part of it: the file is still found.
    ASSERT_EQ(DOSFF(name + "  ", 0, search), dos::kOk);
    EXPECT_EQ(search.entry.name, "KAVRBX.RBX");
    EXPECT_EQ(search.entry.size, 1016u);
    EXPECT_EQ(search.entry.attribute, 0);
    // 1991-03-05: (11 << 9) | (3 << 5) | 5; 09:07:03 keeps seconds / 2 = 1.
    EXPECT_EQ(search.entry.date, (11 << 9) | (3 << 5) | 5);
    EXPECT_EQ(search.entry.time, (9 << 11) | (7 << 5) | 1);

    // The superuser may write despite the file mode, so the read-only attribute is checked only
    // for other users.
    if (::geteuid() != 0) {
        std::filesystem::permissions(name, std::filesystem::perms::owner_read);
        ASSERT_EQ(DOSFF(name, 0, search), dos::kOk);
        EXPECT_EQ(search.entry.attribute, kDirAttrReadOnly);
    }
}

TEST(DirSearch, PackedDatesAndTimes) {
    struct Case {
        int year, month, day;
        uint16_t date;
    };
    // The year counts from 1980 in the top seven bits: 2107-12-31 is 127 << 9 | 12 << 5 | 31 =
    // 0xFF9F, the largest valid date. Years outside the range are clamped to its first or last
    // day.
    const Case dates[] = {
        {1980, 1, 1, 0x0021},   {1991, 3, 5, 0x1665},
        {2107, 12, 31, 0xFF9F}, {1970, 6, 15, 0x0021},  // before 1980: the first day DOS knows
        {2200, 1, 1, 0xFF9F},                           // after 2107: the last
    };
    for (const Case& c : dates) {
        EXPECT_EQ(packDosDate(c.year, c.month, c.day), c.date) << c.year << '-' << c.month;
    }
    EXPECT_EQ(packDosTime(0, 0, 0), 0);
    EXPECT_EQ(packDosTime(23, 59, 59), 0xBF7D);  // 23 << 11 | 59 << 5 | 29
    EXPECT_EQ(packDosTime(12, 30, 1), 0x63C0);   // odd seconds drop to the even below
}

}  // namespace
}  // namespace kavri
