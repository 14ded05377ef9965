// ZOPEN of files that exist: database files, files left locked, files of
// other versions, files that are not database files, and failed opens.
#include <array>
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Puts file images on disk, opens them with ZOPEN and compares the status, the messages, the table
// and finally the bytes of the file. Valid images come from tinyFile, which creates and closes a
// real file; setWord then changes single words to make a locked file or one of another version. A
// refused open has to leave a zero table, while a file opened read-only stays usable for reading
// and refuses writes. Settings made with ZSET apply to the next ZOPEN, so they come just before
// it.
class ExistingFileTest : public RbxTest {
  protected:
    // A closed TINY database file (380 words, 1532 bytes).
    Bytes tinyFile(const std::string& name) {
        ZSET(lib, "SIZE", "TINY", 0);
        Table t = zopen(name);
        ZCLOSE(lib, t);
        // Drops the messages of the creating open, so that a test sees those of its own open.
        lines.clear();
        return readFile(path(name));
    }
    // Stores a word in little-endian order at its place in the image. A record has 127 words in a
    // 512-byte slot, so the last 4 bytes of a full slot are skipped: word 127 is at byte 504 and
    // word 128 at byte 512.
    static void setWord(Bytes& image, int64_t address, int32_t value) {
        const int64_t at = (address - 1) / 127 * 512 + (address - 1) % 127 * 4;
        for (int b = 0; b < 4; ++b) {
            image[static_cast<std::size_t>(at + b)] =
                static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
        }
    }
    // Looks at two records' worth of words (2 * 127), not at the whole table, which is longer.
    static bool tableIsZero(const Table& t) {
        for (int n = 0; n < 254; ++n) {
            if (t[static_cast<std::size_t>(n)] != 0) return false;
        }
        return true;
    }
};

TEST_F(ExistingFileTest, DatabaseFileOpenedUnchanged) {
    const Bytes before = tinyFile("DATA.RBX");
    // Left pending on purpose: an existing file keeps its own size, and the setting must be
    // reported as ignored.
    ZSET(lib, "SIZE", "HUGE", 0);
    Table t{};
    int32_t status = -1;
    // Blanks around the name and its lower case must not hide the existing DATA.RBX.
    ZOPEN(lib, t, "  " + path("data.rbx").string() + "  ", status);
    EXPECT_EQ(status, 0);
    const std::string name = path("DATA.RBX").string();
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"-----RBX---ZOPEN:  Existing File Opened,  File: " + name,
                                        "                   Unit:  72;  RBX Version: 6-FO",
                                        "-----RBX--- Parameters Set for Existing File Ignored"}));
    for (int n = 1; n <= 69; ++n) EXPECT_EQ(permWord(t, n), fileWord(before, n)) << n;
    EXPECT_EQ(iflWord(t, ifl::kStampPending), 1);
    EXPECT_EQ(iflWord(t, ifl::kMxrec), 3);  // word 379 is in record 3
    EXPECT_EQ(iflWord(t, ifl::kEndWritten), 380);
    EXPECT_EQ(iflWord(t, ifl::kReadOnly), 0);
    ZCLOSE(lib, t);
    // Opening and closing without a write in between changes no byte, even though a stamp was
    // pending.
    EXPECT_EQ(readFile(path("DATA.RBX")), before);
}

TEST_F(ExistingFileTest, LockedFileIsReadOnly) {
    Bytes image = tinyFile("LOCKED.RBX");
    setWord(image, 6, -1357);
    writeFile(path("LOCKED.RBX"), image);
    Table t = zopen("locked");
    const std::string name = path("LOCKED.RBX").string();
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "", " *****RBX***ZOPEN:  File was not closed during a Locked Access",
                  " The file size is unknown;  Name: " + name, " --- FILE ACCESS IS READ ONLY ---",
                  " Squeeze the file with RBXMNT to correct this condition.",
                  "-----RBX---ZOPEN:  Existing File Opened,  File: " + name,
                  "                   Unit:  72;  RBX Version: 6-FO", "(Read Access Only)"}));
    EXPECT_EQ(iflWord(t, ifl::kReadOnly), 1);
    // 1532 bytes: (1532 - 1) / 4 + 1 words, and one more.
    EXPECT_EQ(permWord(t, perm::kFileSize), 1531 / 4 + 2);
    lines.clear();
    static_cast<void>(ZCHECK(lib, t, {.CPATH = "/A/B/C/D/E/F/", .NPATH = 13}));
    ZNWRIT(lib, t, {.CPATH = "/A/B/C/D/E/F/", .NPATH = 13, .NIHEAD = 5, .NDATA = 10});
    // The hash-table word, the bin, the information block, the section.
    EXPECT_EQ(countLines("File has been Placed in a Read Access Only Mode"), 4);
    ZCLOSE(lib, t);
    EXPECT_EQ(readFile(path("LOCKED.RBX")), image);
}

TEST_F(ExistingFileTest, ReadOnlyRequestForAnExistingFile) {
    const Bytes before = tinyFile("KEEP.RBX");
    ZSET(lib, "READ", "ON", 0);
    Table t = zopen("keep");
    EXPECT_EQ(iflWord(t, ifl::kReadOnly), 1);
    EXPECT_EQ(countLines("(Read Access Only)"), 1);
    std::array<int32_t, 1> w = {7};
    // Word 200 is in record 2, which exists; the write must be dropped because of the mode, not
    // the address.
    ZPTREC(lib, t, w, 1, 200, false);
    ZCLOSE(lib, t);
    EXPECT_EQ(readFile(path("KEEP.RBX")), before);
    Table next = zopen("keep");  // the request was for one opening
    EXPECT_EQ(iflWord(next, ifl::kReadOnly), 0);
}

TEST_F(ExistingFileTest, RefusedFilesAreLeftIntactWithAZeroTable) {
    // Word 1 holds 3 and not the tag, so the old version is recognised from word 5.
    Bytes older = fileImage(2, [](int64_t a) { return a == 5 ? textWord("5-XY") : 3; });
    Bytes text(1000, 'k');
    // Tag, version and lock mark all lie in the first 24 bytes and survive the cut to 200. What
    // refuses this file is the short record, and the lock mark must not turn it into a read-only
    // open.
    Bytes shortTagged = fileImage(1, [](int64_t a) {
        return a == 1 ? textWord("ZRBX") : a == 5 ? textWord("6-FO") : a == 6 ? -1357 : 0;
    });
    shortTagged.resize(200);  // a first record read short reads as zeros
    Bytes zeros(600, 0);
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t status;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"OLDER.RBX", older, -3, " ***** RBX: Incompatiable RBX Software Versions *****"},
        {"TEXT.RBX", text, kNotDatabaseFile,
         " -----RBX*** ZOPEN:  Error - File is not an RBX File: "},
        {"SHORT.RBX", shortTagged, kNotDatabaseFile, "File is not an RBX File"},
        {"ZEROS.RBX", zeros, kNotDatabaseFile, "File is not an RBX File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        writeFile(path(c.name), c.bytes);
        Table t{};
        // Neither zero nor a likely result, so the zeros found later must have been stored by
        // ZOPEN.
        t.fill(7);
        int32_t status = 0;
        ZOPEN(lib, t, path(c.name).string(), status);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(tableIsZero(t));
        EXPECT_EQ(t[254], 7);  // the caller's words beyond 254 are not the library's
        EXPECT_EQ(countLines(c.line), 1);
        if (c.status == -3) {
            EXPECT_EQ(countLines(" The File Specified is Version 5-XY"), 1);
        }
        // A refusal after the file was opened has to give its handle back.
        EXPECT_EQ(lib.handles.openCount(), 0);
        EXPECT_EQ(readFile(path(c.name)), c.bytes);
        // A later request on that table stops at the guard words.
        expectFault(50, "ZGTREC", [&] {
            std::array<int32_t, 1> w{};
            ZGTREC(lib, t, w, 1, 1, false);
        });
    }
}

// A valid file with just its version word changed. Here the newer version ends the run with code
// 300, where the older image above came back with status -3.
TEST_F(ExistingFileTest, OtherVersionOfTheFormatStopsTheRun) {
    Bytes image = tinyFile("V7.RBX");
    setWord(image, 5, textWord("7-FO"));
    writeFile(path("V7.RBX"), image);
    Table t{};
    int32_t status = 0;
    expectFault(300, "ZOPEN", [&] { ZOPEN(lib, t, path("v7").string(), status); });
    EXPECT_EQ(countLines(" The File Specified is Version 7-FO"), 1);
    EXPECT_EQ(countLines(" This Software is Version 6-FO"), 1);

    // Only the first two characters count.
    setWord(image, 5, textWord("6-AB"));
    writeFile(path("V6.RBX"), image);
    Table same = zopen("v6");
    EXPECT_EQ(iflWord(same, ifl::kVersion), 6);
    EXPECT_EQ(countLines("RBX Version: 6-AB"), 1);
}

TEST_F(ExistingFileTest, FailedOpenLeavesAZeroTable) {
    Table t{};
    t.fill(7);
    int32_t status = 0;
    const std::string name = path("missing-dir/NEW.RBX").string();
    // The directory keeps its spelling, while the file name is upper-cased and gets its extension
    // before the open is tried, as the message shows.
    ZOPEN(lib, t, path("missing-dir/new").string(), status);
    EXPECT_EQ(status, 3);  // path not found
    EXPECT_TRUE(tableIsZero(t));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "", " -----RBX*** ZOPEN:  Error - Unable to Open File: " + name,
                           "    Open Status:     3", ""}));
}

TEST_F(ExistingFileTest, ReadOnlyRequestForANewFile) {
    ZSET(lib, "READ", "ON", 0);
    ZSET(lib, "SIZE", "TINY", 0);
    Table t{};
    t.fill(7);
    int32_t status = 0;
    ZOPEN(lib, t, path("fresh").string(), status);
    EXPECT_EQ(status, -2);
    EXPECT_TRUE(tableIsZero(t));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "", " ----RBX---ZOPEN;  ERROR:  Read Access Only Given for New File",
                           " Unable to open file, Name: " + path("FRESH.RBX").string()}));
    EXPECT_TRUE(readFile(path("FRESH.RBX")).empty());
    EXPECT_EQ(lib.handles.openCount(), 0);
    // Neither the read-only request nor the size is left for the next open.
    Table next = zopen("fresh");
    EXPECT_EQ(permWord(next, perm::kSizeClass), 4);
}

TEST_F(ExistingFileTest, FatalOpenRequests) {
    Table t{};
    int32_t status = 0;
    expectFault(120, "ZOPEN", [&] { ZOPEN(lib, t, "    ", status); });
    EXPECT_EQ(countLines("-----RBX*** ZOPEN ERROR:  No File Name Specified!"), 1);
    lines.clear();
    // The next automatic unit would be 201, which is beyond the legal range. The open must stop
    // there and not wrap round or reuse a unit.
    lib.lastAutoUnit = 200;
    expectFault(20, "ZOPEN", [&] { ZOPEN(lib, t, path("u").string(), status); });
    EXPECT_EQ(countLines(" ***** ILLEGAL UNIT NUMBER FOR RBX FILE:     201"), 1);
}

}  // namespace
}  // namespace kavri::test
