// ZCLOSE: the statistics, everything written out, the table cleared.
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

class CloseTest : public RbxTest {
  protected:
    void write(Table& t, std::string_view p, int32_t ndata) {
        const auto n = static_cast<int32_t>(p.size());
        const RecordWriteRequest record{.CPATH = p, .NPATH = n, .NIHEAD = 5, .NDATA = ndata};
        if (ZCHECK(lib, t, {.CPATH = p, .NPATH = n}).LFOUND) {
            ZOWRIT(lib, t, record);
        } else {
            ZNWRIT(lib, t, record);
        }
    }
    std::string shownName(const std::string& file) const {
        return path(file).string().substr(0, 32);
    }
};

TEST_F(CloseTest, StatisticsOfAMediumFile) {
    Table t = zopen("stats");       // default class: NBSIZE 127, file size 2668
    write(t, "/A/B/C/D/E/F/", 96);  // block 2668..2699, parts to 2801
    // Drops the lines from opening and writing, which leaves just those of ZCLOSE.
    lines.clear();
    ZCLOSE(lib, t);
    // 1 / (1 x 127 x 3.5 / 112) = 0.2520; (2801 - 1) x 128/127 x 4 / 1000 = 11.29.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "-----RBX---ZCLOSE Unit:  71,   File: " + shownName("STATS.RBX"),
                           "Pointer Utilization:  0.25", "Number of Records:      1",
                           "File Size:     11.3 Kbytes", "Percent Inactive:   0.0"}));
    // Closing must clear the table's words, so that nothing of the old file remains in them.
    for (int n = 1; n <= 254; ++n) ASSERT_EQ(iflWord(t, n), 0) << n;
    EXPECT_EQ(lib.handles.openCount(), 0);
    // Everything reached the file.
    const Bytes image = readFile(path("STATS.RBX"));
    // Read from the file itself after closing: the size word and the first word of the record's
    // block show that buffered changes were written out.
    EXPECT_EQ(fileWord(image, 6), 2801);
    EXPECT_EQ(fileWord(image, 2668), -9753);
}

TEST_F(CloseTest, InactiveWordsAndASecondRecord) {
    Table t = zopen("grown");
    write(t, "/A/B/C/D/E/F/", 96);
    // The longer data no longer fits its old place, so the record is written again at the end and
    // its former words become inactive.
    write(t, "/A/B/C/D/E/F/", 106);  // moved: 28 + 4 + 101 = 133 inactive, size 2944
    write(t, "/A/B/C/D/E/G/", 1);    // another code: block and 6 words, size 2982
    lines.clear();
    ZCLOSE(lib, t);
    // 2 / (2 x 127 x 3.5 / 112) = 0.2520; 2981 x 128/127 x 4 / 1000 = 12.02;
    // 133 / (2981 x 128/127) x 100 = 4.43.
    const std::vector<std::string> got = texts();
    // Stops here if a line is missing, since the checks below index into the list.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1], "Pointer Utilization:  0.25");
    EXPECT_EQ(got[2], "Number of Records:      2");
    EXPECT_EQ(got[3], "File Size:     12.0 Kbytes");
    EXPECT_EQ(got[4], "Percent Inactive:   4.4");
}

TEST_F(CloseTest, LeastUtilisationAndNone) {
    Table t = zopen("empty");
    lines.clear();
    ZCLOSE(lib, t);
    EXPECT_EQ(texts()[1], "Pointer Utilization:  0.00");  // no hash code in use
    Table u = zopen("sparse");
    // Sets the counts directly instead of writing records. 1 / (500 x 127 x 3.5 / 112) is about
    // 0.0005 and would print as 0.00, so the 0.01 comes from the lower bound.
    permWord(u, perm::kHashCodesInUse) = 500;  // 1 record over many codes: at least 0.01
    permWord(u, perm::kRecordCount) = 1;
    lines.clear();
    ZCLOSE(lib, u);
    EXPECT_EQ(texts()[1], "Pointer Utilization:  0.01");
}

TEST_F(CloseTest, QuietBelowLevelOne) {
    Table t = zopen("quiet");
    // Lowered only after opening, so it is the closing that must stay silent.
    lib.messageLevel = 0;
    lines.clear();
    ZCLOSE(lib, t);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kavri::test
