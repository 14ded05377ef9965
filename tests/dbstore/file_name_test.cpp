// ZFNAME's name rules, DIRINF, and ZFSIZE's choice of size class.
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Follows a file name from what the caller types to the file on disk, and a size request to the
// table. ZFNAME builds the full name and looks for an existing file under several spellings; ZOPEN
// relies on the same rules. DIRINF lists matching files one call at a time, keeping its place
// between calls. ZFSIZE turns the pending ZSET options into a size class and stores that class's
// dimensions in the permanent section. The tests use real files, so the results depend on the
// directory's contents.
class FileNameTest : public RbxTest {};

TEST_F(FileNameTest, NameRules) {
    std::filesystem::create_directory(path("sub.dir"));
    const std::string d = dir().string() + "/";
    struct Case {
        std::string given;
        std::string full;
    };
    // Just the part after the last slash is upper-cased, and .RBX is added if that part has no
    // period: a.b becomes A.B, but storm becomes STORM.RBX.
    const std::vector<Case> cases = {
        {d + "storm", d + "STORM.RBX"},
        {d + "a.b", d + "A.B"},
        {"   " + d + "data.rbx  ", d + "DATA.RBX"},
        {d + "sub.dir/storm", d + "sub.dir/STORM.RBX"},  // the directory's period does not count
        {d + "sub.dir/Mixed.Case", d + "sub.dir/MIXED.CASE"},
        {"plain", "PLAIN.RBX"},
    };
    for (const Case& c : cases) {
        std::string full;
        // The length and the flag start with wrong values, so that ZFNAME has to set both.
        int n = -1;
        bool exists = true;
        ZFNAME(c.given, full, n, exists);
        EXPECT_EQ(full, c.full) << c.given;
        EXPECT_EQ(n, static_cast<int>(c.full.size()));
        EXPECT_FALSE(exists);
    }
    std::string full = "x";
    int n = -1;
    bool exists = true;
    // A blank name must stay empty and not become a bare .RBX.
    ZFNAME("     ", full, n, exists);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(full.empty());
    EXPECT_FALSE(exists);
}

// The order of the search is the upper-case name, then the spelling given, then a match that
// ignores case. The test keeps names differing only in case side by side, so it needs a
// case-sensitive file system.
TEST_F(FileNameTest, ExistingFileDifferingOnlyInCase) {
    writeFile(path("storm.rbx"), {});
    std::string full;
    int n = 0;
    bool exists = false;
    ZFNAME(path("Storm").string(), full, n, exists);
    EXPECT_EQ(full, path("storm.rbx").string());
    EXPECT_TRUE(exists);
    // With both spellings present, the normalised one is the file.
    writeFile(path("STORM.RBX"), {});
    ZFNAME(path("storm.rbx").string(), full, n, exists);
    EXPECT_EQ(full, path("STORM.RBX").string());
    // Otherwise the one spelt as given.
    writeFile(path("rain.rbx"), {});
    // RAIN.RBX does not exist, so the first choice fails and each request must find its own
    // spelling, not the other one.
    writeFile(path("Rain.rbx"), {});
    ZFNAME(path("Rain.rbx").string(), full, n, exists);
    EXPECT_EQ(full, path("Rain.rbx").string());
    ZFNAME(path("rain.rbx").string(), full, n, exists);
    EXPECT_EQ(full, path("rain.rbx").string());
}

TEST_F(FileNameTest, OpeningByALowerCaseName) {
    ZSET(lib, "SIZE", "TINY", 0);
    Table t = zopen("data");  // creates DATA.RBX
    ZCLOSE(lib, t);
    // Leaves the lower-case file alone in the directory. If the open missed it, it would create a
    // second, empty DATA.RBX.
    std::filesystem::rename(path("DATA.RBX"), path("data.rbx"));
    lines.clear();
    Table again = zopen("data.rbx");
    EXPECT_EQ(countLines("Existing File Opened,  File: " + path("data.rbx").string()), 1);
    EXPECT_FALSE(std::filesystem::exists(path("DATA.RBX")));
    ZCLOSE(lib, again);
}

TEST_F(FileNameTest, LongNamesAreNotCut) {
    // 58 characters, so with the directory before it and /STORM.RBX after it the full name passes
    // 64.
    const std::string sub = "a-directory-name-long-enough-to-pass-sixty-four-characters";
    std::filesystem::create_directory(path(sub));
    Table t = zopen(sub + "/storm");
    EXPECT_TRUE(std::filesystem::exists(path(sub + "/STORM.RBX")));
    // The table keeps the first 32 characters.
    std::string kept;
    // Words 6 to 13 of the table, four characters to a word. The shortened copy does not affect
    // which file is opened.
    WUNPK(lib, std::span<const int32_t>(t).subspan(5, 8), kept, 16);
    EXPECT_EQ(kept, path(sub).string().substr(0, 32));
}

TEST_F(FileNameTest, DirectoryEntries) {
    writeFile(path("B.RBX"), Bytes(1532, 1));
    writeFile(path("A.RBX"), Bytes(10, 1));
    DirinfResult d = DIRINF(lib, path("*.RBX").string(), 0, " ");
    EXPECT_EQ(d.ISTAT, 0);
    EXPECT_EQ(d.CFOUND, "A.RBX       ");
    EXPECT_EQ(d.ISIZE, 10);
    EXPECT_EQ(d.IATTRO, 0);
    d = DIRINF(lib, path("*.RBX").string(), 0, "NEXT");
    EXPECT_EQ(d.ISTAT, 0);
    EXPECT_EQ(d.CFOUND, "B.RBX       ");
    EXPECT_EQ(d.ISIZE, 1532);
    ASSERT_EQ(d.CDATE.size(), 6u);  // two digits for the year, also from 2000 on
    EXPECT_EQ(d.CDATE.find_first_not_of("0123456789"), std::string::npos);
    ASSERT_EQ(d.CTIME.size(), 8u);
    EXPECT_EQ(d.CTIME[2], ':');
    EXPECT_EQ(d.CTIME[5], ':');
    d = DIRINF(lib, path("*.RBX").string(), 0, "n");
    EXPECT_EQ(d.ISTAT, 1);
    EXPECT_EQ(d.CFOUND, std::string(12, ' '));
    EXPECT_EQ(d.ISIZE, 0);
    d = DIRINF(lib, path("nowhere/*.RBX").string(), 0, " ");
    EXPECT_EQ(d.ISTAT, 3);
}

TEST_F(FileNameTest, DirectoryDateAndTimeFields) {
    // 31 December 2023, 23:59:58: year field 43, so year + 80 = 123.
    writeFile(path("C.RBX"), Bytes(4, 0));
    const std::filesystem::path p = path("C.RBX");
    std::tm when{};
    when.tm_year = 2023 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_sec = 58;
    when.tm_isdst = -1;
    const std::time_t local = std::mktime(&when);
    const utimbuf stamp{local, local};
    ASSERT_EQ(::utime(p.c_str(), &stamp), 0);
    const DirinfResult d = DIRINF(lib, p.string(), 0, " ");
    ASSERT_EQ(d.ISTAT, 0);
    EXPECT_EQ(d.CDATE, "231231");
    EXPECT_EQ(d.CTIME, "23:59:58");
}

TEST_F(FileNameTest, SizeClassChoice) {
    struct Case {
        std::string_view name;
        int16_t nsize;
        int32_t sizeClass;
        bool illegal;
    };
    // Names are matched in any case and by parts: EX before or after SMALL gives class 2. Numbers
    // are tried at the edges of their ranges, so 99 is still class 2 and 100 is class 3. A name
    // with two leading blanks counts as no name, and the number decides. Neither a name nor a
    // number is an error and gives class 4.
    const std::vector<Case> cases = {
        {"TINY", 0, 1, false},
        {"small extra", 0, 2, false},
        {"SMALL", 0, 3, false},
        {"small medium", 0, 3, false},  // SMAL is tested first
        {"ex-small med", 0, 2, false},
        {"medium", 0, 4, false},
        {"Large", 0, 5, false},
        {"extra large", 0, 6, false},
        {"HUGE", 0, 7, false},
        {"HugeEx", 0, 8, false},
        {"big", 0, 4, true},
        {"", 20, 1, false},
        {"", 21, 2, false},
        {"", 99, 2, false},
        {"", 100, 3, false},
        {"", 499, 3, false},
        {"", 500, 4, false},
        {"", 1999, 4, false},
        {"", 2000, 5, false},
        {"", 8000, 6, false},
        {"", 15000, 7, false},
        {"", 30000, 8, false},
        {"", 0, 4, true},
        {"  X", 21, 2, false},  // first two characters blank
    };
    for (const Case& c : cases) {
        // Clears the options of the case before, which could otherwise decide this one.
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        ZSET(lib, "SIZE", c.name, c.nsize);
        Table t{};
        ZFSIZE(lib, t);
        EXPECT_EQ(permWord(t, perm::kSizeClass), c.sizeClass) << c.name << " " << c.nsize;
        // The three dimensions must come from the same class as the one stored, or the file's
        // layout would contradict its class number.
        const SizeClass& s = sizeClass(c.sizeClass);
        EXPECT_EQ(permWord(t, perm::kHsize), s.hsize);
        EXPECT_EQ(permWord(t, perm::kNbsize), s.nbsize);
        EXPECT_EQ(permWord(t, perm::kBinsPerBlock), s.binsPerBlock);
        EXPECT_EQ(permWord(t, perm::kKtable), 1);
        EXPECT_EQ(countLines(" -----RBX***  ZOPEN - Error:  Illegal File Size Set"),
                  c.illegal ? 1 : 0);
    }
    // The illegal-size message whole.
    startAfresh(lib);
    setMessageSink(lib, [this](int32_t unit, const std::string& l) { lines.push_back({unit, l}); });
    lines.clear();
    // The 7 alone would be a legal size of class 1. With an unknown name beside it, it is reported
    // and not used.
    ZSET(lib, "SIZE", "big", 7);
    Table t{};
    ZFSIZE(lib, t);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "", " -----RBX***  ZOPEN - Error:  Illegal File Size Set",
                           " Number of Records Set:       7", "  Size Name Set: big         ",
                           " --- The Default File Size Will Be Used ---", ""}));
    // A class set directly wins; no size at all gives the default.
    ZSET(lib, "HSIZ", "", 6);
    // STABLE selects table type 2 in place of the 1 seen in the cases above.
    ZSET(lib, "TABL", "STABLE", 0);
    ZFSIZE(lib, t);
    EXPECT_EQ(permWord(t, perm::kSizeClass), 6);
    EXPECT_EQ(permWord(t, perm::kKtable), 2);
}

}  // namespace
}  // namespace kavri::test
