// Quality flags: a flag word after every value, kept when new values come
// without flags, added to a block stored without them, and room for the
// longest block.
#include <vector>

#include "store_calls.h"

namespace kavri::test {
namespace {

class QualityFlags : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "flags");
    }
    FileWords disk() {
        flush(t);
        return FileWords(path("FLAGS.RBX"));
    }
    Table t{};
};

TEST_F(QualityFlags, FlagsTravelWithTheirValues) {
    const std::string p = "/A/B/C//1HOUR/F/";
    StoreArgs flagged;
    flagged.flags = {11, 12, 13};
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {1.0f, 2.0f, 3.0f}, flagged), 0);
    FileWords f = disk();
    RecordInfo r = recordOf(f, "/A/B/C/01JAN1999/1HOUR/F/");
    EXPECT_EQ(r.quality, 1);
    EXPECT_EQ(r.ndata, 1488);
    EXPECT_EQ(r.logical, 744);
    EXPECT_EQ(f.real(r.data + 2), 2.0f);
    EXPECT_EQ(f.word(r.data + 3), 12);
    EXPECT_EQ(f.real(r.data + 6), -901.0f);
    EXPECT_EQ(f.word(r.data + 7), 0);

    // New values without flags keep the stored flags.
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0200", {20.0f}), 0);
    RegularSeries s = readBack(lib, t, p, "01JAN1999", "0100", 4);
    EXPECT_TRUE(s.qualityFlags);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 20.0f, 3.0f, -901.0f}));
    EXPECT_EQ(s.flags, (std::vector<int32_t>{11, 12, 13, 0}));
}

TEST_F(QualityFlags, FlagsAddedToABlockStoredWithoutThem) {
    const std::string p = "/A/B/C//1HOUR/F/";
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {1.0f, 2.0f, 3.0f}), 0);
    StoreArgs flagged;
    flagged.flags = {22};
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0200", {20.0f}, flagged), 0);
    const FileWords f = disk();
    const RecordInfo r = recordOf(f, "/A/B/C/01JAN1999/1HOUR/F/");
    EXPECT_EQ(r.quality, 1);
    EXPECT_EQ(r.ndata, 1488);
    EXPECT_TRUE(checkFile(f).problems.empty());
    const RegularSeries s = readBack(lib, t, p, "01JAN1999", "0100", 4);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 20.0f, 3.0f, -901.0f}));
    EXPECT_EQ(s.flags, (std::vector<int32_t>{0, 22, 0, 0}));
    // The last value of the block kept its place when the values were spread.
    ASSERT_EQ(store(lib, t, p, "31JAN1999", "2400", {744.0f}), 0);
    EXPECT_EQ(readBack(lib, t, p, "31JAN1999", "2400", 1).values[0], 744.0f);
}

TEST_F(QualityFlags, AMinuteBlockWithFlagsHoldsTwiceFourteenHundredFortyWords) {
    const std::string p = "/A/B/C//1MIN/F/";
    std::vector<float> values = counting(1440);
    StoreArgs flagged;
    for (int i = 0; i < 1440; ++i) flagged.flags.push_back(1000 + i);
    ASSERT_EQ(store(lib, t, p, "05MAR1999", "0001", values, flagged), 0);
    const FileWords f = disk();
    const RecordInfo r = recordOf(f, "/A/B/C/05MAR1999/1MIN/F/");
    EXPECT_EQ(r.ndata, 2880);
    EXPECT_EQ(f.real(r.data + 2878), 1440.0f);
    EXPECT_EQ(f.word(r.data + 2879), 2439);
    EXPECT_TRUE(checkFile(f).problems.empty());
    // A value without a flag is merged in the data buffer, which receives
    // the whole stored block.
    ASSERT_EQ(store(lib, t, p, "05MAR1999", "2400", {-1.0f}), 0);
    const RegularSeries s = readBack(lib, t, p, "05MAR1999", "0001", 1440);
    values.back() = -1.0f;
    EXPECT_EQ(s.values, values);
    EXPECT_EQ(s.flags[0], 1000);
    EXPECT_EQ(s.flags[1439], 2439);
}

}  // namespace
}  // namespace kavri::test
