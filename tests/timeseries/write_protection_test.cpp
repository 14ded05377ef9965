// Write protection: stored blocks are left untouched, new blocks are still
// written and receive their own values.
#include <vector>

#include "dbstore/options.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

TEST_F(StoreTest, WriteProtectionLeavesStoredBlocksUntouched) {
    Table t{};
    open(t, "protect");
    const std::string p = "/A/B/C//1HOUR/F/";
    ASSERT_EQ(store(lib, t, p, "31JAN1999", "0100", {7.0f}), 0);
    ZSET(lib, "PROT", "ON", 0);
    lines.clear();

    // January is stored and skipped; February is new and gets values 25..72.
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", counting(72)), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           " -----RBX---ZSRTSX:  Write Protection for Existing Record (no data "
                           "written)",
                           " Pathname: /A/B/C/01JAN1999/1HOUR/F/",
                           " -----RBX---ZWRITE Unit  71; Vers.   1:/A/B/C/01FEB1999/1HOUR/F/"}));
    EXPECT_FALSE(lib.LIBSET.forceFullLookup);
    flush(t);
    const FileWords f(path("PROTECT.RBX"));
    const RecordInfo jan = recordOf(f, "/A/B/C/01JAN1999/1HOUR/F/");
    const RecordInfo feb = recordOf(f, "/A/B/C/01FEB1999/1HOUR/F/");
    EXPECT_EQ(jan.version, 1);
    EXPECT_EQ(f.real(jan.data + 720), 7.0f);
    EXPECT_EQ(f.real(jan.data + 721), -901.0f);
    EXPECT_EQ(f.real(feb.data), 25.0f);
    EXPECT_EQ(f.real(feb.data + 47), 72.0f);
    EXPECT_EQ(f.real(feb.data + 48), -901.0f);

    // Both blocks stored: nothing is written, and the lookup setting of the
    // skipped last block stays.
    lines.clear();
    ZSET(lib, "MLEV", "", 1);
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", counting(72, 100.0f)), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(lib.LIBSET.forceFullLookup);
    const RegularSeries s = readBack(lib, t, p, "31JAN1999", "0100", 72);
    EXPECT_EQ(s.values[0], 7.0f);
    EXPECT_EQ(s.values[24], 25.0f);

    ZSET(lib, "PROT", "OFF", 0);
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", counting(72, 100.0f)), 0);
    EXPECT_FALSE(lib.LIBSET.forceFullLookup);
    EXPECT_EQ(readBack(lib, t, p, "31JAN1999", "0100", 72).values, counting(72, 100.0f));
}

}  // namespace
}  // namespace kavri::test
