// rbxmnt squeeze: every active record is kept as it was, the inactive words
// are dropped, and a file that cannot be squeezed is left as it was.
#include <filesystem>
#include <fstream>

#include "dates/date_clock.h"
#include "dbstore/options.h"
#include "rbxmnt_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

// Passed as setUp, so that it takes effect before the file is created. The fixed addresses in the
// tests below depend on it: the first information block is at 380 in a TINY file, but at 2668 in a
// MEDIUM one.
void tiny() {
    ZSET("SIZE", "TINY", 0);
}

// For afterOpen callbacks: permWord changes the permanent section held in the open table, and this
// writes that section to the file from word 1 on. Call it after the last change.
void writePermanent(Table& t) {
    ZPTREC(t, permSection(t), kPermWords, 1, true);
    ZBDUMP(t, 1);
}

// Compares what rbxmnt reports about a file before and after a squeeze, so the tests need not know
// where the records move to. Bytes and single words are compared only where the exact layout
// matters.
class SqueezeTest : public RbxmntTest {
  protected:
    // The catalog and every series as CSV.
    std::string snapshot(const std::string& name, const std::vector<std::string>& pathnames) {
        const Outcome catalog = rbxmnt({"catalog", file(name)});
        EXPECT_EQ(catalog.status, 0) << catalog.err;
        // The catalog brings in the tags, write times and compression schemes, which the printed
        // values do not show. With no pathnames the snapshot is the catalog alone.
        std::string all = catalog.out;
        for (const std::string& p : pathnames) {
            const Outcome values = rbxmnt({"print", file(name), p, "--csv"});
            EXPECT_EQ(values.status, 0) << p << values.err;
            all += values.out;
        }
        return all;
    }
    Outcome squeeze(const std::string& name, bool force = false) {
        std::vector<std::string> args = {"squeeze", file(name)};
        if (force) args.push_back("--force");
        return rbxmnt(args);
    }
    bool checksClean(const std::string& name) { return rbxmnt({"check", file(name)}).status == 0; }
    // The directory holds only these files.
    void expectOnly(const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(path(".")))
            found.push_back(e.path().filename());
        // A directory is listed in no fixed order, so the names found are sorted; the caller must
        // give its list sorted too. A temporary file left by a squeeze would show up here as an
        // extra name.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
    }
};

// Records written at two times, some rewritten larger (moved, leaving
// their old words inactive) and smaller, compressed and with flags.
TEST_F(SqueezeTest, EveryActiveRecordIsKeptAndTheInactiveWordsDropped) {
    // Hourly values are kept in blocks of a month, so these five make two records: 2300 and 2400
    // fall in January, the other three in February. The flags must be kept in both.
    Series flagged = series("/A/B/C//1HOUR/Q/", "31JAN1999", "2300", counting(5));
    flagged.flags = {1, 2, 3, 4, 5};
    // MANY spans 20 day blocks of 96 values, which gives 20 records. R starts as one repeated
    // value under scheme 1 and S as 96 different values.
    const std::vector<Series> first = {
        series("/A/B/C//15MIN/MANY/", "01JAN1999", "0015", counting(20 * 96)),
        series("/A/B/C//15MIN/R/", "05MAR1999", "0015", std::vector<float>(96, 2.0f), 1),
        series("/A/B/C//15MIN/S/", "05MAR1999", "0015", counting(96), -1),
        flagged,
    };
    // R and S swap kinds of data: R now needs more room than its old place has, and S needs less.
    // The store to MANY changes one value in its third day block and leaves the other 19 alone.
    const std::vector<Series> later = {
        series("/A/B/C//15MIN/R/", "05MAR1999", "0015", counting(96, 0.5f), -1),
        series("/A/B/C//15MIN/S/", "05MAR1999", "0015", std::vector<float>(96, 7.0f), 1),
        series("/A/B/C//15MIN/MANY/", "03JAN1999", "0015", {0.25f}),
    };
    const std::vector<std::string> pathnames = {"/A/B/C//15MIN/MANY/", "/A/B/C//15MIN/R/",
                                                "/A/B/C//15MIN/S/", "/A/B/C//1HOUR/Q/"};
    for (const bool stable : {false, true}) {
        SCOPED_TRACE(stable ? "stable" : "dynamic");
        const std::string name = stable ? "S.RBX" : "D.RBX";
        // Used for the first store only. The second opens the existing file, whose size class and
        // table type are already settled.
        auto setUp = [stable] {
            tiny();
            if (stable) ZSET("TABL", "STABLE", 0);
        };
        // Two write times let the snapshot show whether a squeeze keeps a record's own time. If it
        // stamped records anew, the 1998 time of the records not rewritten would be lost.
        setClockSource([] { return ClockReading{1998, 7, 1, 8, 30, 0}; });
        writeSeries(name, first, setUp);
        setClockSource([] { return ClockReading{1999, 3, 5, 14, 7, 9}; });
        writeSeries(name, later);
        // Word 7 counts the inactive words. If the rewriting had left none, the test of dropping
        // them would prove nothing.
        ASSERT_GT(wordAt(name, 7), 0);
        const std::string before = snapshot(name, pathnames);
        ASSERT_NE(before.find("01JUL98 08:30:00"), std::string::npos);
        const auto bytesBefore = fs::file_size(path(name));

        const Outcome run = squeeze(name);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(name, pathnames), before);
        EXPECT_EQ(wordAt(name, 7), 0);  // no inactive words
        EXPECT_LT(fs::file_size(path(name)), bytesBefore);
        EXPECT_EQ(wordAt(name, 4), 1);  // TINY
        // Word 16 holds the table type, 2 for stable and 1 for dynamic; the squeezed copy must be
        // made with the same one.
        EXPECT_EQ(wordAt(name, 16), stable ? 2 : 1);
        EXPECT_TRUE(checksClean(name));

        // A squeezed file squeezes to the same words.
        const std::vector<uint8_t> once = bytesOf(name);
        // The bytes can be equal because the fixture fixes the time for each run, so both squeezes
        // stamp the same one.
        ASSERT_EQ(squeeze(name).status, 0);
        EXPECT_EQ(bytesOf(name), once);
    }
    expectOnly({"D.RBX", "S.RBX"});
}

// B.RBX holds one blank tag and one set by hand, neither numbered by the tag counter; T.RBX holds
// two numbered tags. Between them they show whether a squeeze copies tags or makes new ones.
TEST_F(SqueezeTest, TagsTheTagCounterAndTheTagSchemeAreKept) {
    // A tag scheme that takes character 40 of part A makes a blank tag.
    auto blankTags = [](Table& t) {
        // Word 22 is the number of characters to take and word 23 the position of the first. Part
        // A is the single letter A, so position 40 is past its end and the tag comes out blank.
        permWord(t, 22) = 1;
        permWord(t, 23) = 40;
        writePermanent(t);
    };
    writeSeries("B.RBX", {series("/A/B/C//1DAY/F/", "01JAN1999", "2400", {1.0f})}, tiny, blankTags);
    writeSeries("B.RBX", {series("/A/B/C//1DAY/G/", "01JAN1999", "2400", {2.0f})},
                [] { ZSET("TAG ", "MINE", 0); });
    // The two values fall on either side of the end of January, so they make two records, tagged
    // T1 and T2.
    writeSeries("T.RBX", {series("/A/B/C//1HOUR/F/", "31JAN1999", "2400", {1.0f, 2.0f})});
    const std::string tagged = snapshot("B.RBX", {});
    ASSERT_NE(tagged.find("MINE"), std::string::npos) << tagged;
    // Shows that the scheme was in force when F was stored; otherwise its tag would be T1 and the
    // comparisons below would not test a blank tag.
    ASSERT_EQ(tagged.find("T1"), std::string::npos) << tagged;
    ASSERT_EQ(squeeze("B.RBX").status, 0);
    EXPECT_EQ(snapshot("B.RBX", {}), tagged);
    EXPECT_EQ(wordAt("B.RBX", 22), 1);
    EXPECT_EQ(wordAt("B.RBX", 23), 40);

    // Without the scheme the writer would make the blank tag T1.
    patchWord("B.RBX", 22, 0);
    patchWord("B.RBX", 23, 0);
    ASSERT_EQ(squeeze("B.RBX").status, 0);
    EXPECT_EQ(snapshot("B.RBX", {}), tagged);
    EXPECT_EQ(wordAt("B.RBX", 3), 0);  // the tag counter
    EXPECT_TRUE(checksClean("B.RBX"));

    // T1 and T2 are taken: the next record gets T3.
    ASSERT_EQ(squeeze("T.RBX").status, 0);
    ASSERT_EQ(
        rbxmnt({"import", file("T.RBX"), "/A/B/C//1HOUR/G/", "--start", "01JAN1999", "0100"}, "1\n")
            .status,
        0);
    // A counter started again by the squeeze would have given T1 or another tag already in use.
    EXPECT_NE(rbxmnt({"catalog", file("T.RBX")}).out.find("T3"), std::string::npos);
}

// One entry for every pathname: scheme 4 (three significant digits).
TEST_F(SqueezeTest, TheTableOfCompressionDefaultsIsKept) {
    auto defaults = [](Table& t) {
        // Word 6 is the address at which the next words are appended. This is a reference, so
        // adding to size below changes the permanent section itself.
        int32_t& size = permWord(t, 6);
        std::vector<int32_t> table = {5, 0, 4 | (50 << 24), 0};
        // The order matters: the table is written at the old end and its address kept in word 43
        // before the end moves on by 4. Without that move the first record would be appended over
        // the table.
        ZPTREC(t, table, 4, size, false);
        permWord(t, 43) = size;
        permWord(t, 44) = 4;
        size += 4;
        writePermanent(t);
    };
    writeSeries("C.RBX", {series("/A/B/C//1DAY/F/", "01JAN1999", "2400", {1.0f})}, tiny, defaults);
    ASSERT_TRUE(checksClean("C.RBX"));
    ASSERT_EQ(squeeze("C.RBX").status, 0);
    // No scheme is given with this import, so G can get scheme 4 only from the table in the
    // squeezed file. F got its own from the table before the squeeze.
    ASSERT_EQ(rbxmnt({"import", file("C.RBX"), "/A/B/C//1DAY/G/", "--start", "01JAN1999", "2400"},
                     "123456\n")
                  .status,
              0);
    const Outcome catalog = rbxmnt({"catalog", file("C.RBX")});
    EXPECT_NE(catalog.out.find("T1            4"), std::string::npos) << catalog.out;
    EXPECT_NE(catalog.out.find("T2            4"), std::string::npos) << catalog.out;
    EXPECT_TRUE(checksClean("C.RBX"));
}

TEST_F(SqueezeTest, AFileLeftOpenUnderALockIsRepaired) {
    writeSeries("L.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))}, tiny);
    const std::string before = snapshot("L.RBX", {"/A/B/C//1HOUR/F/"});
    // Replaces the end address in word 6 with a negative number, the state of a file whose writer
    // never finished. The records themselves are untouched, so the snapshot taken before still
    // applies.
    patchWord("L.RBX", 6, -1357);
    EXPECT_FALSE(checksClean("L.RBX"));
    const std::vector<std::string> import = {"import",  file("L.RBX"), "/A/B/C//1HOUR/G/",
                                             "--start", "01JAN1999",   "0100"};
    const Outcome refused = rbxmnt(import, "1\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("rbxmnt squeeze repairs it"), std::string::npos) << refused.err;
    const Outcome run = squeeze("L.RBX");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("was not closed"), std::string::npos) << run.err;
    EXPECT_TRUE(checksClean("L.RBX"));
    // Compared before the import below, which adds G to the catalog.
    EXPECT_EQ(snapshot("L.RBX", {"/A/B/C//1HOUR/F/"}), before);
    EXPECT_EQ(rbxmnt(import, "1\n").status, 0);
}

// The number of records can be counted again from the bins, so a wrong one needs no --force. Word
// 2 is set to 7 for one record, and must come back as 1.
TEST_F(SqueezeTest, CountersThatDisagreeWithTheBinsAreRepaired) {
    writeSeries("N.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))});
    patchWord("N.RBX", 2, 7);
    const Outcome run = squeeze("N.RBX");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("number of records"), std::string::npos) << run.err;
    EXPECT_TRUE(checksClean("N.RBX"));
    EXPECT_EQ(wordAt("N.RBX", 2), 1);
}

// A version of 0 (word 9 after the pathname's 6 words in the information
// block at 2668 of a MEDIUM file) is the record's own: it is copied.
TEST_F(SqueezeTest, ProblemsOfARecordsOwnAreCopiedAsTheyStand) {
    // The damage is meant to outlive the squeeze, so the fixture's check at the end would fail.
    damagesFiles = true;
    writeSeries("V.RBX", {series("/A/B/C//1DAY/F/", "01JAN1999", "2400", {1.0f})});
    // The pathname with its date, /A/B/C/01JAN1999/1DAY/F/, has 24 characters and fills 6 words of
    // 4. Word 9 after it is therefore at 2668 + 6 + 9 - 1 = 2682.
    patchWord("V.RBX", 2668 + 6 + 9 - 1, 0);
    const Outcome run = squeeze("V.RBX");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("version 0"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("copied as they stand"), std::string::npos) << run.err;
    const Outcome check = rbxmnt({"check", file("V.RBX")});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("1 record, 1 problem found"), std::string::npos) << check.out;
}

// Two records; the information block of the second (at 380 + 35 + 5 + 744
// in a TINY file) is overwritten, or announces far more data than the file
// holds.
TEST_F(SqueezeTest, RecordsThatCannotBeReadAreDroppedOnlyWhenForced) {
    // This is where the first record ends: 35 words of information block, 5 of internal header and
    // 744 hourly values from 380 on, which makes 1164.
    const int64_t second = 380 + 35 + 5 + 744;
    struct Case {
        int64_t address;
        int32_t value;
        std::string found;
    };
    // The first case wipes out the mark that opens the block. The second changes word 7 after the
    // pathname, the data length; the pathname has 25 characters here and so takes 7 words, which
    // puts the length at 1177.
    for (const Case& c : {Case{second, 0, "no information block at 1164"},
                          Case{second + 7 + 7 - 1, 100000000, "beyond its end on disk"}}) {
        writeSeries("X.RBX",
                    {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3)),
                     series("/A/B/C//1HOUR/G/", "01JAN1999", "0100", counting(3))},
                    tiny);
        // Guards the address arithmetic: if the layout changed, the patch would hit some other
        // word and the test would fail for the wrong reason.
        ASSERT_EQ(wordAt("X.RBX", second), -9753);
        patchWord("X.RBX", c.address, c.value);
        const std::vector<uint8_t> damaged = bytesOf("X.RBX");
        const Outcome refused = squeeze("X.RBX");
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(c.found), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("the file is left as it was"), std::string::npos) << refused.err;
        EXPECT_EQ(bytesOf("X.RBX"), damaged);

        const Outcome forced = squeeze("X.RBX", true);
        EXPECT_EQ(forced.status, 0) << forced.err;
        EXPECT_TRUE(checksClean("X.RBX"));
        const Outcome catalog = rbxmnt({"catalog", file("X.RBX")});
        // The undamaged record must survive the forced squeeze. The catalog lists records, so the
        // pathnames carry the date of their block.
        EXPECT_NE(catalog.out.find("/A/B/C/01JAN1999/1HOUR/F/"), std::string::npos);
        EXPECT_EQ(catalog.out.find("/A/B/C/01JAN1999/1HOUR/G/"), std::string::npos);
        expectOnly({"X.RBX"});
        // writeSeries would otherwise open this file again instead of creating one, and the second
        // case would not have its records at the expected addresses.
        fs::remove(path("X.RBX"));
    }
}

// Three records of 744 hourly values in a TINY file, each 784 words from
// its information block at 380, 1164 and 1948 (data 40 words after it).
// F's information block is made to point at G's data, as when two writers
// appended at the same place: F and G hold what the last write left there.
TEST_F(SqueezeTest, RecordsWhoseWordsOverlapAreDroppedUnlessKept) {
    const std::vector<std::string> paths = {
        "/A/B/C/01JAN1999/1HOUR/F/", "/A/B/C/01JAN1999/1HOUR/G/", "/A/B/C/01JAN1999/1HOUR/H/"};
    // Word 6 after the 7 words of the pathname is the data address, here at 392. It holds 380 + 40
    // = 420 for F, and is changed to G's 1164 + 40 = 1204.
    const int64_t fDataAddress = 380 + 7 + 6 - 1;
    auto damaged = [&] {
        // Called twice, so the file a former squeeze left has to go first; a store into it would
        // not give this layout.
        std::filesystem::remove(path("O.RBX"));
        writeSeries("O.RBX",
                    {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3)),
                     series("/A/B/C//1HOUR/G/", "01JAN1999", "0100", counting(3, 10.0f)),
                     series("/A/B/C//1HOUR/H/", "01JAN1999", "0100", counting(3, 20.0f))},
                    tiny);
        EXPECT_EQ(wordAt("O.RBX", 1164), -9753);
        EXPECT_EQ(wordAt("O.RBX", 1948), -9753);
        EXPECT_EQ(wordAt("O.RBX", fDataAddress), 420);
        patchWord("O.RBX", fDataAddress, 1204);
    };
    auto listed = [&](const Outcome& run) {
        // Both F and G are named, though only F's block was patched, because the same data words
        // are claimed twice. H shares nothing and must not be named.
        for (const std::string& p : {paths[0], paths[1]}) {
            EXPECT_NE(run.err.find(p + ": its words are also claimed by another part of the file"),
                      std::string::npos)
                << run.err;
        }
        EXPECT_EQ(run.err.find(paths[2] + ": its words"), std::string::npos) << run.err;
    };

    damaged();
    const std::vector<uint8_t> before = bytesOf("O.RBX");
    const Outcome refused = squeeze("O.RBX");
    EXPECT_EQ(refused.status, 1);
    listed(refused);
    EXPECT_NE(refused.err.find("2 records share words with other parts of the file; the file is "
                               "left as it was"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(bytesOf("O.RBX"), before);

    const Outcome dropped = squeeze("O.RBX", true);
    EXPECT_EQ(dropped.status, 0) << dropped.err;
    listed(dropped);
    EXPECT_NE(dropped.err.find("2 records whose words overlap are dropped"), std::string::npos);
    EXPECT_TRUE(checksClean("O.RBX"));
    const std::string catalog = rbxmnt({"catalog", file("O.RBX")}).out;
    EXPECT_EQ(catalog.find(paths[0]), std::string::npos) << catalog;
    EXPECT_EQ(catalog.find(paths[1]), std::string::npos) << catalog;
    // H's values, 20 to 22, show that dropping its two neighbours did not disturb it.
    EXPECT_EQ(rbxmnt({"print", file("O.RBX"), paths[2]}).out,
              kPrintHeading + "01JAN1999 0100 20\n01JAN1999 0200 21\n01JAN1999 0300 22\n");

    damaged();
    const Outcome kept = rbxmnt({"squeeze", file("O.RBX"), "--keep-overlapping"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    listed(kept);
    EXPECT_NE(kept.err.find("2 records whose words overlap are copied as they stand"),
              std::string::npos);
    // Copying gives F and G separate words, so nothing overlaps any more and the check passes,
    // even though F's own values are lost.
    EXPECT_TRUE(checksClean("O.RBX"));
    // F now holds the values of the words it pointed at.
    EXPECT_EQ(rbxmnt({"print", file("O.RBX"), paths[0]}).out,
              kPrintHeading + "01JAN1999 0100 10\n01JAN1999 0200 11\n01JAN1999 0300 12\n");
    expectOnly({"O.RBX"});
}

// A table of compression defaults that is not inside the file is dropped.
TEST_F(SqueezeTest, AnUnsoundTableOfDefaultsIsDropped) {
    writeSeries("T.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))});
    // The table would start at word 3000 and run to 102999, far past the end of a file with one
    // record. It is dropped without --force, and zeros in words 43 and 44 then stand for no table.
    patchWord("T.RBX", 43, 3000);
    patchWord("T.RBX", 44, 100000);
    const Outcome run = squeeze("T.RBX");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("is not inside the file"), std::string::npos) << run.err;
    EXPECT_EQ(wordAt("T.RBX", 43), 0);
    EXPECT_EQ(wordAt("T.RBX", 44), 0);
    EXPECT_TRUE(checksClean("T.RBX"));
}

TEST_F(SqueezeTest, FilesThatCannotBeSqueezedAreLeftAsTheyWere) {
    // Both files stay damaged and end in .RBX, so the fixture would otherwise check them and fail.
    damagesFiles = true;
    std::ofstream(path("TEXT.RBX")) << "some text\n";
    writeSeries("K.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))});
    // Neither of the two table types, 1 and 2, so the squeeze cannot tell how the bins are laid
    // out.
    patchWord("K.RBX", 16, 3);  // KTABLE
    for (const std::string name : {"TEXT.RBX", "K.RBX"}) {
        const std::vector<uint8_t> before = bytesOf(name);
        const Outcome run = squeeze(name);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.err.find("cannot be squeezed"), std::string::npos) << run.err;
        // A refusal must neither change the bytes nor, as the list below shows, leave a temporary
        // file behind.
        EXPECT_EQ(bytesOf(name), before);
    }
    expectOnly({"K.RBX", "TEXT.RBX"});
}

// A squeeze writes a new file and renames it over the old one, so the permissions do not carry
// over by themselves and have to be set on the copy. The mode here is 0640.
TEST_F(SqueezeTest, ThePermissionsOfTheFileAreKept) {
    writeSeries("P.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))});
    fs::permissions(path("P.RBX"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(squeeze("P.RBX").status, 0);
    EXPECT_EQ(fs::status(path("P.RBX")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace kavri::test
