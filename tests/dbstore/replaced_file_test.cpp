// A file replaced, removed, truncated or torn under an open table: nothing
// is written to a file that no longer has the name nor to one cut short; a
// replaced file is opened afresh and stored into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbstore/rbx_fixture.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kFirstDay = 36160;  // 1 January 1999
constexpr int kValues = 3 * 24;       // three days of hourly values

class ReplacedFileTest : public RbxTest {
  protected:
    int16_t store(LibraryState& l, Table& t, const std::string& b) {
        const std::vector<float> values(kValues, static_cast<float>(b.size()));
        return ZPTDTS(l, t,
                      {.partA = "R",
                       .NA = 1,
                       .partB = b,
                       .NB = static_cast<int16_t>(b.size()),
                       .partC = "FLOW",
                       .NC = 4,
                       .partF = "F",
                       .NF = 1,
                       .startDay = kFirstDay,
                       .startMinutes = 60,
                       .endDay = kFirstDay + 2,
                       .endMinutes = 1440,
                       .interval = 60,
                       .values = values,
                       .units = "CFS",
                       .type = "INST-VAL"})
            .ISTAT;
    }

    // Whether series b reads back whole from the file.
    bool stored(const fs::path& p, const std::string& b) {
        LibraryState reader;
        Table t{};
        int32_t status = 0;
        ZOPEN(reader, t, p.string(), status);
        if (status != 0) return false;
        const std::string path = "/R/" + b + "/FLOW//1HOUR/F/";
        const RegularRead read = readRegularTimeSeries(
            reader, t,
            {.pathname = path, .startDate = "01JAN1999", .startTime = "0100", .NVALS = kValues});
        const RegularSeries& s = read.series;
        const int16_t istat = read.ISTAT;
        ZCLOSE(reader, t);
        return istat == 0 && s.values == std::vector<float>(kValues, static_cast<float>(b.size()));
    }

    bool said(const std::string& text) { return countLines(text) > 0; }
};

TEST_F(ReplacedFileTest, AFileReplacedByARenameIsOpenedAfreshAndTheOldOneLeftAlone) {
    Table t = zopen("S.RBX");
    ASSERT_EQ(store(lib, t, "ONE"), 0);
    // Another program stores into a copy and renames it over the file; the
    // old file stays reachable through a second name.
    fs::copy_file(path("S.RBX"), path("COPY.RBX"));
    {
        LibraryState other;
        Table c{};
        int32_t status = 0;
        ZOPEN(other, c, path("COPY.RBX").string(), status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(store(other, c, "TWO"), 0);
        ZCLOSE(other, c);
    }
    fs::create_hard_link(path("S.RBX"), path("OLD.RBX"));
    const Bytes orphan = readFile(path("OLD.RBX"));
    fs::rename(path("COPY.RBX"), path("S.RBX"));

    ASSERT_EQ(store(lib, t, "THREE"), 0);
    ZCLOSE(lib, t);
    EXPECT_EQ(readFile(path("OLD.RBX")), orphan);
    EXPECT_TRUE(stored(path("S.RBX"), "ONE"));
    EXPECT_TRUE(stored(path("S.RBX"), "TWO"));
    EXPECT_TRUE(stored(path("S.RBX"), "THREE"));
}

TEST_F(ReplacedFileTest, ARemovedFileStopsTheStoreAndIsNotMadeAgain) {
    Table t = zopen("S.RBX");
    ASSERT_EQ(store(lib, t, "ONE"), 0);
    fs::create_hard_link(path("S.RBX"), path("OLD.RBX"));
    const Bytes orphan = readFile(path("OLD.RBX"));
    fs::remove(path("S.RBX"));
    EXPECT_EQ(store(lib, t, "TWO"), series::kStoreRefused);
    EXPECT_TRUE(said("RBX: nothing is written to " + path("S.RBX").string() +
                     ": the file was removed since it was opened"));
    ZCLOSE(lib, t);
    EXPECT_FALSE(fs::exists(path("S.RBX")));
    EXPECT_EQ(readFile(path("OLD.RBX")), orphan);
}

TEST_F(ReplacedFileTest, AFileCutShortIsNeverWrittenInto) {
    // Truncated by another program while the table is open, and a torn copy
    // opened afresh: both refused, both left as they are.
    Table t = zopen("S.RBX");
    for (const char* b : {"ONE", "TWO", "THREE"}) ASSERT_EQ(store(lib, t, b), 0);
    ZCLOSE(lib, t);
    const Bytes whole = readFile(path("S.RBX"));
    const Bytes torn(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    writeFile(path("TORN.RBX"), torn);

    Table open = zopen("S.RBX");
    ASSERT_EQ(::truncate(path("S.RBX").c_str(), static_cast<off_t>(torn.size())), 0);
    EXPECT_EQ(store(lib, open, "FOUR"), series::kStoreRefused);
    ZCLOSE(lib, open);
    EXPECT_EQ(readFile(path("S.RBX")), torn);

    lines.clear();
    Table copy = zopen("TORN.RBX");
    EXPECT_EQ(store(lib, copy, "FOUR"), series::kStoreRefused);
    EXPECT_EQ(store(lib, copy, "FIVE"), series::kStoreRefused);
    ZCLOSE(lib, copy);
    EXPECT_EQ(readFile(path("TORN.RBX")), torn);
    EXPECT_EQ(countLines("RBX: nothing is written to " + path("TORN.RBX").string() +
                         ": the file is damaged: it is " + std::to_string(torn.size()) +
                         " bytes long, short of the"),
              2);
    EXPECT_EQ(countLines("run rbxmnt check"), 2);
}

// Changes between two stores of one open table: the folder renamed away
// and another put in its place (nothing the kernel's watch on the open file
// sees), and a truncation (a write to the watch). The next store finds each
// by the path looked up at its lock, not by what it kept from its last one.
TEST_F(ReplacedFileTest, AChangeBetweenTwoStoresIsFoundByTheNextStore) {
    struct Case {
        const char* what;
        bool refused;
        void (*change)(const fs::path& folder, const fs::path& file);
    };
    const Case cases[] = {
        {"folder replaced", false,
         [](const fs::path& folder, const fs::path& file) {
             const fs::path fresh = folder.string() + "-NEW";
             fs::create_directory(fresh);
             fs::copy_file(file, fresh / file.filename());
             fs::rename(folder, folder.string() + "-OLD");
             fs::rename(fresh, folder);
         }},
        {"cut short", true,
         [](const fs::path&, const fs::path& file) {
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        const std::string name = std::string("D-") + (c.refused ? "CUT" : "MOVED");
        fs::create_directory(path(name));
        const fs::path file = path(name + "/S.RBX");
        Table t = zopen(name + "/S.RBX");
        ASSERT_EQ(store(lib, t, "ONE"), 0);
        ASSERT_EQ(store(lib, t, "TWO"), 0);
        const Bytes before = readFile(file);
        c.change(path(name), file);
        const Bytes changed = readFile(file);
        EXPECT_EQ(store(lib, t, "THREE"), c.refused ? series::kStoreRefused : 0);
        ZCLOSE(lib, t);
        if (c.refused) {
            EXPECT_TRUE(said("RBX: nothing is written to " + file.string() +
                             ": the file is damaged: it is " + std::to_string(changed.size()) +
                             " bytes long"));
            EXPECT_EQ(readFile(file), changed);
        } else {
            const fs::path old = path(name + "-OLD/S.RBX");
            EXPECT_EQ(readFile(old), before);
            for (const char* b : {"ONE", "TWO", "THREE"}) EXPECT_TRUE(stored(file, b)) << b;
        }
    }
}

TEST_F(ReplacedFileTest, AFullDiskNamesTheFileAndTheReasonAndUndoesTheStore) {
    Table t = zopen("S.RBX");
    ASSERT_EQ(store(lib, t, "ONE"), 0);
    const Bytes before = readFile(path("S.RBX"));
    lib.handles.writeSeam().arm(2, WriteSeam::Action::fail, ENOSPC);
    EXPECT_EQ(store(lib, t, "TWO"), series::kStoreRefused);
    lib.handles.writeSeam().disarm();
    EXPECT_TRUE(said("RBX: nothing is written to " + path("S.RBX").string() +
                     ": a write failed (No space left on device); the store was undone, the "
                     "file is as it was before it"));
    EXPECT_EQ(readFile(path("S.RBX")), before);
    // Once there is room again the next store is made.
    ASSERT_EQ(store(lib, t, "THREE"), 0);
    ZCLOSE(lib, t);
    EXPECT_TRUE(stored(path("S.RBX"), "ONE"));
    EXPECT_FALSE(stored(path("S.RBX"), "TWO"));
    EXPECT_TRUE(stored(path("S.RBX"), "THREE"));
}

}  // namespace
}  // namespace kavri::test
