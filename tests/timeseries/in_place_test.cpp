// Which second store updates a stored block in place and which rewrites it:
// in place only over an uncompressed block laid out as the new one would
// be, so that no header or data word of the record is overwritten.
#include <vector>

#include "dbstore/options.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Runs a table of store pairs against one file: four hourly values, then a single value over the
// second of them. Each pair has its own C part, so no case meets a block left by an earlier one.
// The trace lines of the second store tell which routine wrote the block. The values read back and
// the record on the disk must then show the same merged series, whichever way was taken.
TEST_F(StoreTest, InPlaceOnlyOverTheSameLayout) {
    struct Case {
        const char* name;
        StoreArgs first;
        StoreArgs second;
        bool inPlace;
    };
    StoreArgs plain;
    StoreArgs header;
    header.userHeader = {71, 72, 73};
    StoreArgs flagged;
    flagged.flags = {9, 9, 9, 9};
    StoreArgs compressed;
    compressed.jcomp = 1;
    StoreArgs uncompressed;
    uncompressed.jcomp = -1;
    const std::vector<Case> cases = {
        {"same layout", plain, plain, true},
        {"user header added", plain, header, false},
        {"user header dropped", header, plain, false},
        {"flags dropped", flagged, plain, false},
        {"compressed stored", compressed, uncompressed, false},
    };
    Table t{};
    open(t, "inplace");
    int n = 0;
    for (const Case& c : cases) {
        const std::string p = "/A/B/C" + std::to_string(++n) + "//1HOUR/F/";
        const std::string block = "/A/B/C" + std::to_string(n) + "/01JAN1999/1HOUR/F/";
        ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {1.0f, 2.0f, 3.0f, 4.0f}, c.first), 0);
        // The level is raised for the second store alone, and the captured lines are cleared
        // before it, so the counts below cannot include an entry made by the first store.
        ZSET(lib, "MLEV", "", 12);
        lines.clear();
        ASSERT_EQ(store(lib, t, p, "01JAN1999", "0200", {20.0f}, c.second), 0) << c.name;
        ZSET(lib, "MLEV", "", 4);
        EXPECT_EQ(countLines("Enter ZUPRTS"), c.inPlace ? 1 : 0) << c.name;
        EXPECT_EQ(countLines("Enter ZOWRIT"), c.inPlace ? 0 : 1) << c.name;
        EXPECT_EQ(readBack(lib, t, p, "01JAN1999", "0100", 5).values,
                  (std::vector<float>{1.0f, 20.0f, 3.0f, 4.0f, -901.0f}))
            << c.name;
        flush(t);
        const FileWords f(path("INPLACE.RBX"));
        const RecordInfo r = recordOf(f, block);
        // Two stores give version 2 whether the block was updated or rewritten.
        EXPECT_EQ(r.version, 2) << c.name;
        EXPECT_EQ(r.scheme, 0) << c.name;
        // The header of the second store decides: 3 words when it is added, 0 when it is dropped.
        EXPECT_EQ(r.nuhead, static_cast<int32_t>(c.second.userHeader.size())) << c.name;
        for (std::size_t k = 0; k < c.second.userHeader.size(); ++k) {
            EXPECT_EQ(f.word(r.uhead + static_cast<int64_t>(k)), c.second.userHeader[k]);
        }
        const FileCheck check = checkFile(f);
        for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
    }
}

}  // namespace
}  // namespace kavri::test
