// The messages of a short session (open, look up, create, look up, rewrite,
// look up, close) at the highest level and at level 0. The record and pool
// routines' own traces are left out here; they have their own tests.
#include <string>
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

class TraceLogTest : public RbxTest {
  protected:
    // The calls build on one another: the first lookup misses, ZNWRIT creates the record, the
    // second lookup finds it, ZOWRIT rewrites it in place and the third lookup repeats the last
    // path. Moving a call changes the expected trace, which is compared as exact text.
    void session() {
        ZSET(lib, "SIZE", "TINY", 0);
        // Set before ZOPEN so that the open is traced at this level too. The SIZE option also has
        // to precede the open, because ZFSIZE reports it there (LSZSET T, CSIZE TINY).
        lib.messageLevel = level;
        Table t{};
        int32_t status = 0;
        // The name "log" becomes LOG.RBX on disk, which is the name both tests use afterwards.
        ZOPEN(lib, t, path("log").string(), status);
        // From here on path is the request and hides the fixture's path(), so a file name has to
        // be built before this line. NPATH counts 7 slashes and 6 letters: 13.
        const ZcheckRequest path{.CPATH = "/A/B/C/D/E/F/", .NPATH = 13};
        // NIHEAD 5 and NDATA 10 add up to the 15 words that the file size worked out below counts
        // for this record.
        const RecordWriteRequest record{.CPATH = path.CPATH, .NPATH = 13, .NIHEAD = 5, .NDATA = 10};
        static_cast<void>(ZCHECK(lib, t, path));
        ZNWRIT(lib, t, record);
        static_cast<void>(ZCHECK(lib, t, path));
        ZOWRIT(lib, t, record);
        static_cast<void>(ZCHECK(lib, t, path));
        ZCLOSE(lib, t);
    }
    // The lines of the routines under test.
    std::vector<std::string> ownLines() const {
        // These are prefixes, blanks and dashes included: "Number:" leaves "Number of Records:"
        // in, and " Unit:" with its single blank leaves in the deeper indented Unit line of ZOPEN.
        // A new entry must not begin any expected line, or that line would drop out of the
        // comparison.
        static const std::vector<std::string> foreign = {"----RBX---Debug:  Enter ZGTREC",
                                                         "----RBX---Debug:  Enter ZPTREC",
                                                         " Lock:",
                                                         " Current Record:",
                                                         " Unit:",
                                                         " Save Record:",
                                                         " Write Flags:",
                                                         " Lock Flags:",
                                                         "-----RBX---Debug:  Exit ZGTREC",
                                                         "-----RBX---Debug:  Exit ZPTREC",
                                                         "----ZPTREC,",
                                                         "---ZPTREC;",
                                                         "-----RBX---ZBDUMP",
                                                         "After Statement",
                                                         "+++++RBX+++",
                                                         "=====RBX===",
                                                         "----RBX--- DEBUG:  ",
                                                         "---RBX:  ZMULTU",
                                                         "-----RBX---Debug:  Enter ZINQIR",
                                                         "-----RBX---Debug:  Exit ZINQIR",
                                                         "Number:"};
        std::vector<std::string> out;
        for (const Line& l : lines) {
            bool skip = false;
            // With position 0, rfind can match only at the start of the line, so a prefix found
            // further along drops nothing. An empty line matches no prefix and is kept.
            for (const std::string& f : foreign) skip = skip || l.text.rfind(f, 0) == 0;
            if (!skip) out.push_back(l.text);
        }
        return out;
    }
    // session() copies this into the library, so a test that wants another level assigns it before
    // the call.
    int32_t level = 15;
};

TEST_F(TraceLogTest, HighestLevel) {
    session();
    const std::string name = path("LOG.RBX").string();
    const std::vector<std::string> enterCheck = {
        "-----RBX---Debug:  Enter ZCHECK;  Unit:  71,  NPATH:  13", "Pathname: /A/B/C/D/E/F/"};
    // Expected for the first two lookups only. The table address after them tells the outcome: 0
    // while the record does not exist, 128 once ZNWRIT has made it.
    const std::vector<std::string> hash = {
        "-----RBX---Debug:  Exit ZHASH;  Maximum Hash:     8,  Computed Hash:     3",
        "Path: /A/B/C/D/E/F/"};
    auto enterWriter = [](const std::string& routine) {
        return std::vector<std::string>{
            "", "-----RBX---Debug: Enter " + routine + ",  Unit:  71", "",
            "Pathname: /A/B/C/D/E/F/",
            "NIHEAD:     5, NCHEAD:     0, NUHEAD:     0, NDATA:      10"};
    };
    std::vector<std::string> expected = {
        "",
        "-----RBX---Debug:  Enter ZOPEN;  Exist: F;  File: " + name,
        "OPEN STATUS:    0  UNIT:   71  New: T",
        "RECORD LENGTH:  508 BYTES,  NAME: " + name,
        " Handle:      5",
        "-----RBX---Debug:  Enter ZFSIZE",
        "LSZSET, NSIZE, IHSIZE, CSIZE:  T       0   0  TINY        ",
        "-----RBX---Debug:  Exit  ZFSIZE;  Size:   1,  Ktable:   1",
        "-----RBX---ZOPEN:  New File Opened,  File: " + name,
        "                   Unit:  71;  RBX Version: 6-FO",
        "-----RBX---Debug; Exit ZOPEN"};
    auto add = [&](const std::vector<std::string>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    add(enterCheck);
    add(hash);
    add({"Table address:         0",
         "-----RBX---Debug:  Exit ZCHECK;  Unit:  71  Found: F  In table: F"});
    add(enterWriter("ZNWRIT"));
    add({"-ZNWRIT:  Write new path bin", "-----RBX---Debug:  Enter ZNWBIN", "Bins Remaining:     4",
         "-----RBX---Debug:  Exit  ZNWBIN", "-ZNWRIT:  Save bin add in index",
         "-ZNWRIT:  Store path bin ", "-ZNWRIT:  Store info block", "-ZNWRIT:  Update root",
         "-----RBX---Debug: EXIT ZNWRIT"});
    add(enterCheck);
    add(hash);
    add({"Table address:       128",
         "-----RBX---Debug:  Exit ZCHECK;  Unit:  71  Found: T  In table: T"});
    add(enterWriter("ZOWRIT"));
    // The rewrite traces no bin, index or root step, unlike the creation above, and the close
    // still counts 1 record with 0.0 percent inactive.
    add({"-ZOWRIT:  Store info block", "-----RBX---Debug: EXIT ZOWRIT"});
    add(enterCheck);
    // ZOWRIT used the same path, so this lookup is answered from the earlier check and no hash
    // lines come before the result.
    add({"-*- Record Previously Checked: Found  -*-",
         "-----RBX---Debug:  Exit ZCHECK;  Unit:  71  Found: T  In table: T"});
    // One record of 32 + 15 words after 380: (427 - 1) x 128/127 x 4 / 1000 = 1.72;
    // 1 / (1 x 63 x 3.5 / 112) = 0.51.
    add({"-----RBX---Debug:  Enter ZCLOSE;  Unit:  71",
         "-----RBX---ZCLOSE Unit:  71,   File: " + name.substr(0, 32), "Pointer Utilization:  0.51",
         "Number of Records:      1", "File Size:      1.7 Kbytes", "Percent Inactive:   0.0",
         "-----RBX---Debug:  Exit  ZCLOSE"});
    EXPECT_EQ(ownLines(), expected);
}

TEST_F(TraceLogTest, LevelZeroIsSilent) {
    level = 0;
    session();
    // Looks at the raw lines and not at ownLines(), so the record and pool routines have to be
    // silent as well.
    EXPECT_TRUE(lines.empty());
    // Shows that the silent session still did its writes: 427 is 380 + 32 + 15, the total behind
    // the file size in the other test.
    EXPECT_EQ(fileWord(readFile(path("LOG.RBX")), 6), 427);
}

}  // namespace
}  // namespace kavri::test
