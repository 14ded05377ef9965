// ZUPRTS: updating a stored, uncompressed block in place in the file, on a
// record laid out by hand.
#include <bit>
#include <string>
#include <vector>

#include "dates/day_number.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "store_fixture.h"
#include "timeseries/block_update.h"

namespace kavri::test {
namespace {

// The record is laid out by hand: 7 + 28 = 35 information words at 200 to 234, then the data from
// 300, which with flags runs to 300 + 1488 - 1 = 1787. The two areas must not overlap and must end
// below kFileSize.
constexpr int32_t kInfo = 200;  // information block
constexpr int32_t kData = 300;  // data area
constexpr int32_t kFileSize = 2000;
const std::string kPath = "/A/B/C/01JAN1999/1HOUR/F/";  // 25 characters, 7 words
// Four characters go into a word, so 25 characters need 6.25, rounded up to 7. It must follow
// kPath when that changes, because the fields behind the path are found through it.
constexpr int kNpp = 7;

int32_t w(float f) {
    return std::bit_cast<int32_t>(f);
}

// Puts a record on the disk and the matching state into the library, so that ZUPRTS runs without a
// ZOPEN before it. The tests call ZBDUMP before they build a FileWords, which sees only the disk.
class ZuprtsTest : public StoreTest {
  protected:
    const int32_t jan = DAYNUM(1999, 1, 1);

    // A record of one hourly January block: data words from data (744 words,
    // or 1488 with flags), version 3.
    Table record(const std::vector<int32_t>& data, bool flags) {
        Table t = rawTable(path("inplace.rbx"), kFileSize);
        std::vector<int32_t> block(static_cast<std::size_t>(kNpp + 28), 0);
        block[0] = -9753;
        block[1] = 1;
        block[2] = 25;
        WPACK(lib, kPath + " ", std::span<int32_t>(block).subspan(3), 13);
        // An index kNpp + n - 1 turns a position counted from 1 into one counted from 0: n = 6 is
        // block[12], the data address. Added to kInfo, the same sum finds the field in the file,
        // so the version (n = 9) lies at word 200 + 15 = 215.
        block[kNpp + 6 - 1] = kData;
        block[kNpp + 7 - 1] = flags ? 1488 : 744;
        block[kNpp + 9 - 1] = 3;
        block[kNpp + 20 - 1] = flags ? 1 : 0;
        ZPTREC(lib, t, block, static_cast<int32_t>(block.size()), kInfo, false);
        std::vector<int32_t> words = data;
        ZPTREC(lib, t, words, static_cast<int32_t>(words.size()), kData, false);
        ZBDUMP(lib, t, 1);
        // The arguments of ZUPRTS name no record address, so the information block and its address
        // are left in the library's buffer and in the table. Both must describe the record just
        // written.
        std::copy(block.begin(), block.end(), lib.infoBuffer.begin());
        iflWord(t, ifl::kLastInfoAddress) = kInfo;
        return t;
    }
};

TEST_F(ZuprtsTest, EveryMergeCase) {
    struct Case {
        int16_t iplan;
        bool tolerance;
        float stored;
        float value;
        float expected;
    };
    // Plan 0 writes -901 over 5, plans 3 and 4 keep the 5, and plan 1 writes only over -901, so a
    // stored -905 stays. Plan 4 still writes -900. With the tolerance on, plan 0 keeps 10 when
    // 10.004 arrives but writes 10.007; plans 2 and 4 write 10.004 all the same.
    const std::vector<Case> cases = {
        {0, false, 5.0f, -901.0f, -901.0f}, {0, true, 10.0f, 10.004f, 10.0f},
        {0, true, 10.0f, 10.007f, 10.007f}, {4, true, 10.0f, 10.004f, 10.004f},
        {2, true, 10.0f, 10.004f, 10.004f}, {1, false, -905.0f, 7.0f, -905.0f},
        {1, false, -901.0f, 7.0f, 7.0f},    {1, false, 5.0f, 7.0f, 5.0f},
        {4, false, 5.0f, -901.0f, 5.0f},    {4, false, 5.0f, -900.0f, -900.0f},
        {3, false, 5.0f, -901.0f, 5.0f},    {2, false, 5.0f, -901.0f, -901.0f},
    };
    for (const Case& c : cases) {
        ZSET(lib, "TOL", c.tolerance ? "" : "OFF", 2);
        Table t = record(std::vector<int32_t>(744, w(c.stored)), false);
        const std::vector<float> values = {c.value};
        // 1 January 03:00: position 3.
        const ZuprtsResult r = ZUPRTS(lib, t,
                                      {.JULS = jan,
                                       .ISTIME = 180,
                                       .interval = 60,
                                       .JULSD = jan,
                                       .NDATA = 744,
                                       .NVALS = 1,
                                       .values = values,
                                       .IPLAN = c.iplan});
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.NSTART, 2);
        ZBDUMP(lib, t, 1);
        const FileWords file(path("inplace.rbx"));
        // 180 minutes at a 60-minute interval is position 3, offset 2 from kData. The words on
        // both sides must still hold the stored value.
        EXPECT_EQ(file.real(kData + 2), c.expected) << "IPLAN " << c.iplan << " tol " << c.tolerance
                                                    << " " << c.stored << " <- " << c.value;
        EXPECT_EQ(file.real(kData + 1), c.stored);
        EXPECT_EQ(file.real(kData + 3), c.stored);
        startAfresh(lib);
        // Set again after the fresh start, so that later passes keep adding their lines to this
        // test's list.
        setMessageSink(lib, [this](int32_t unit, const std::string& line) {
            lines.push_back({unit, line});
        });
    }
}

TEST_F(ZuprtsTest, QualityFlagsMoveWithTheirValues) {
    struct Case {
        int16_t iplan;
        float stored;
        float value;
        float expectedValue;
        int32_t expectedFlag;
    };
    // A flag follows its value: where the new value is written, even -901 under plan 0, the flag
    // becomes 22; where the stored value stays, so does its 11.
    const std::vector<Case> cases = {
        {0, 5.0f, -901.0f, -901.0f, 22}, {1, -901.0f, 7.0f, 7.0f, 22}, {1, 5.0f, 7.0f, 5.0f, 11},
        {4, 5.0f, -901.0f, 5.0f, 11},    {4, 5.0f, 7.0f, 7.0f, 22},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> pairs;
        // Each value is followed by its flag, so position p starts at offset 2 * (p - 1). The 744
        // pairs make 1488 words, while NDATA stays 744 because it counts values.
        for (int k = 0; k < 744; ++k) pairs.insert(pairs.end(), {w(c.stored), 11});
        Table t = record(pairs, true);
        const std::vector<float> values = {c.value, 8.0f};
        const std::vector<int32_t> flags = {22, 33};
        // 1 January 02:00: position 2, words 3 and 4.
        const ZuprtsResult r = ZUPRTS(lib, t,
                                      {.JULS = jan,
                                       .ISTIME = 120,
                                       .interval = 60,
                                       .JULSD = jan,
                                       .NDATA = 744,
                                       .NVALS = 1,
                                       .values = values,
                                       .flags = flags,
                                       .useFlags = true,
                                       .IPLAN = c.iplan});
        EXPECT_FALSE(r.error);
        ZBDUMP(lib, t, 1);
        const FileWords file(path("inplace.rbx"));
        EXPECT_EQ(file.real(kData + 2), c.expectedValue) << "IPLAN " << c.iplan;
        EXPECT_EQ(file.word(kData + 3), c.expectedFlag) << "IPLAN " << c.iplan;
        EXPECT_EQ(file.real(kData + 0), c.stored);
        EXPECT_EQ(file.word(kData + 1), 11);
        // NVALS is 1, so the second pair offered, 8.0 and 33, must not reach position 3.
        EXPECT_EQ(file.real(kData + 4), c.stored);
        EXPECT_EQ(file.word(kData + 5), 11);
    }
}

TEST_F(ZuprtsTest, RefreshesTheInformationBlockAndStampsTheFileOnce) {
    ZSET(lib, "RDAT", "05MAR99", 0);
    ZSET(lib, "RTIM", "10:11:12", 0);
    ZSET(lib, "PRGN", "KAVR", 0);
    ZSET(lib, "PREC", "", 2);
    Table t = record(std::vector<int32_t>(744, w(-901.0f)), false);
    // Marks the file's own stamp as due. The first update writes the date and time to words 10 and
    // 12 of the file and clears the mark, so the second update leaves them alone.
    iflWord(t, ifl::kStampPending) = 1;
    // Two values from 31 January 24:00: the block ends after the first.
    const std::vector<float> values = {1.5f, 2.5f};
    const ZuprtsResult r = ZUPRTS(lib, t,
                                  {.JULS = jan + 30,
                                   .ISTIME = 1440,
                                   .interval = 60,
                                   .JULSD = jan,
                                   .NDATA = 744,
                                   .NVALS = 2,
                                   .values = values});
    EXPECT_FALSE(r.error);
    // 31 January 24:00 is position 30 * 24 + 24 = 744, the last of the block. Only 1.5 fits, and
    // NSTART, counted from 1, points at 2.5 as the next value to store.
    EXPECT_EQ(r.NSTART, 2);
    EXPECT_EQ(iflWord(t, ifl::kStampPending), 0);
    ZBDUMP(lib, t, 1);
    const FileWords file(path("inplace.rbx"));
    EXPECT_EQ(file.real(kData + 742), -901.0f);
    EXPECT_EQ(file.real(kData + 743), 1.5f);  // position 744
    EXPECT_EQ(file.word(kData + 744), 0);     // nothing beyond the block
    EXPECT_EQ(file.word(kInfo + kNpp + 9 - 1), 4);
    EXPECT_EQ(file.text(kInfo + kNpp + 10 - 1, 6), "KAVR  ");
    EXPECT_EQ(file.text(kInfo + kNpp + 12 - 1, 7), "05MAR99");
    EXPECT_EQ(file.text(kInfo + kNpp + 14 - 1, 8), "10:11:12");
    EXPECT_EQ(file.word(kInfo + kNpp + 27 - 1), 2);
    EXPECT_EQ(file.text(10, 7), "05MAR99");
    EXPECT_EQ(file.text(12, 8), "10:11:12");

    // A second update does not write the permanent section again.
    ZSET(lib, "RDAT", "06MAR99", 0);
    (void)ZUPRTS(lib, t,
                 {.JULS = jan,
                  .ISTIME = 60,
                  .interval = 60,
                  .JULSD = jan,
                  .NDATA = 744,
                  .NVALS = 1,
                  .values = values});
    ZBDUMP(lib, t, 1);
    const FileWords again(path("inplace.rbx"));
    EXPECT_EQ(again.text(10, 7), "05MAR99");
    EXPECT_EQ(again.text(kInfo + kNpp + 12 - 1, 7), "06MAR99");
    // Each update adds one to the version: 3 as laid out, 4 after the first, 5 now.
    EXPECT_EQ(again.word(kInfo + kNpp + 9 - 1), 5);
}

TEST_F(ZuprtsTest, AFirstValueBeforeTheBlockLeavesTheDataUntouched) {
    ZSET(lib, "MLEV", "", 0);
    Table t = record(std::vector<int32_t>(744, w(5.0f)), false);
    const std::vector<float> values = {1.0f};
    const ZuprtsResult r = ZUPRTS(lib, t,
                                  {.JULS = jan - 1,
                                   .ISTIME = 1440,
                                   .interval = 60,
                                   .JULSD = jan,
                                   .NDATA = 744,
                                   .NVALS = 1,
                                   .values = values});
    // 31 December 24:00 is the midnight that starts 1 January, one hour before the block's first
    // value at 01:00. No value is taken, so NSTART stays at 1.
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.NSTART, 1);
    EXPECT_EQ(countLines(" ****ERROR - ZUPRTS:  Illegal starting date/time"), 1);
    ZBDUMP(lib, t, 1);
    const FileWords file(path("inplace.rbx"));
    EXPECT_EQ(file.real(kData), 5.0f);
    EXPECT_EQ(file.word(kInfo + kNpp + 9 - 1), 4);  // the information block was refreshed
}

}  // namespace
}  // namespace kavri::test
