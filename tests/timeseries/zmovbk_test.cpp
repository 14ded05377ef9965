// ZMOVBK: placing new values into the block held in the data buffer, with
// each write plan, the tolerance and quality flags.
#include <bit>
#include <vector>

#include "dates/day_number.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "store_fixture.h"
#include "timeseries/block_update.h"

namespace kavri::test {
namespace {

using Words = std::vector<int32_t>;

// Calls ZMOVBK directly on blocks built in memory, so placing and merging can be checked word by
// word without a file. A block is a vector of 32-bit words, and w and f convert between those
// words and floats without changing a bit. Each test builds a request, usually with intoJanuary,
// adjusts the plan, flags or start, and then looks at the block, the status and NSTART, the number
// of the next value to place.
int32_t w(float f) {
    return std::bit_cast<int32_t>(f);
}
float f(int32_t word) {
    return std::bit_cast<float>(word);
}

// Both block dates are day numbers of the first of the month, and an hourly value at minute 60 of
// that day belongs to position 1.
class ZmovbkTest : public StoreTest {
  protected:
    const int32_t jan = DAYNUM(1999, 1, 1);
    const int32_t feb = DAYNUM(1999, 2, 1);

    // NVALS hourly values, value 1 at (day, minutes), into the January block
    // of 744 values, replacing.
    ZmovbkRequest intoJanuary(std::span<const float> values, int16_t NVALS, int32_t day,
                              int16_t minutes, Words& block) const {
        return {.values = values,
                .NVALS = NVALS,
                .JULS = day,
                .ISTIME = minutes,
                .interval = 60,
                .buffer = block,
                .NDATA = 744,
                .JULSD = jan};
    }
};

TEST_F(ZmovbkTest, EveryMergeCase) {
    struct Case {
        float stored;
        float value;
        int16_t plan;
        bool tolerance;
        float expected;
    };
    // These are the plan codes of the block routine: 1 replaces, -1 fills missing values and -4
    // ignores missing new ones. The limits of the missing band differ between the last two: a
    // stored -900 counts as missing and is filled, but a new -900 is an ordinary value and
    // replaces.
    const std::vector<Case> cases = {
        {5.0f, 7.0f, 1, false, 7.0f},
        {5.0f, -901.0f, 1, false, -901.0f},
        // Fill only missing stored values: -910..-900 counts as missing.
        {-905.0f, 7.0f, -1, false, 7.0f},
        {-901.0f, 7.0f, -1, false, 7.0f},
        {-910.0f, 7.0f, -1, false, 7.0f},
        {-900.0f, 7.0f, -1, false, 7.0f},
        {-899.5f, 7.0f, -1, false, -899.5f},
        {5.0f, 7.0f, -1, false, 5.0f},
        // Missing new values do not replace: strictly inside -910..-900.
        {5.0f, -901.0f, -4, false, 5.0f},
        {5.0f, -909.5f, -4, false, 5.0f},
        {5.0f, -900.0f, -4, false, -900.0f},
        {5.0f, -910.0f, -4, false, -910.0f},
        {5.0f, 7.0f, -4, false, 7.0f},
        // TOL 2: 0.006.
        {10.0f, 10.004f, 1, true, 10.0f},
        {10.0f, 9.995f, 1, true, 10.0f},
        {10.0f, 10.007f, 1, true, 10.007f},
        {10.0f, 10.004f, -4, true, 10.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is switched on or off explicitly for every case, because all cases share
        // one library and a setting could otherwise leak into the next.
        ZSET(lib, "TOL", c.tolerance ? "" : "OFF", 2);
        // The whole block starts with the stored value, so the check on the second word shows that
        // nothing beyond the single value was touched.
        Words block(744, w(c.stored));
        const std::vector<float> values = {c.value};
        ZmovbkRequest q = intoJanuary(values, 1, jan, 60, block);
        q.plan = c.plan;
        const ZmovbkResult r = ZMOVBK(lib, q);
        EXPECT_EQ(r.ISTAT, 0);
        // One value was handled, so the next is number 2, even when the plan or the tolerance kept
        // the stored one.
        EXPECT_EQ(r.NSTART, 2);
        EXPECT_EQ(f(block[0]), c.expected)
            << c.stored << " <- " << c.value << " plan " << c.plan << " tol " << c.tolerance;
        EXPECT_EQ(f(block[1]), c.stored);
    }
}

TEST_F(ZmovbkTest, QualityFlagsGoWithEveryValueThePlanDoesNotSkip) {
    struct Case {
        bool newFlags;
        float stored;
        float value;
        int16_t plan;
        bool tolerance;
        float expectedValue;
        int32_t expectedFlag;
    };
    // Flag 11 is stored and 22 is new, so the expected flag tells which one survived. A skipped
    // value keeps its 11, while a value held back only by the tolerance still takes the 22.
    const std::vector<Case> cases = {
        {true, 5.0f, 7.0f, 1, false, 7.0f, 22},
        {true, 5.0f, -901.0f, 1, false, -901.0f, 22},
        {true, 5.0f, -901.0f, -4, false, 5.0f, 11},
        {true, 5.0f, 7.0f, -1, false, 5.0f, 11},
        {true, -901.0f, 7.0f, -1, false, 7.0f, 22},
        {true, 10.0f, 10.004f, 1, true, 10.0f, 22},  // the tolerance keeps the value only
        {false, 5.0f, 7.0f, 1, false, 7.0f, 11},     // stored flags stay
    };
    for (const Case& c : cases) {
        ZSET(lib, "TOL", c.tolerance ? "" : "OFF", 2);
        Words block;
        // With flags each value takes two words, value first, so the block has 1488 words.
        for (int k = 0; k < 744; ++k) block.insert(block.end(), {w(c.stored), 11});
        // The second value and its flag 33 lie beyond NVALS = 1 and must not reach the block;
        // words 51 and 52 are checked for that below.
        const std::vector<float> values = {c.value, 3.0f};
        const Words flags = {22, 33};
        // Value 1 at 2 January 01:00: position 25, words 49 and 50.
        ZmovbkRequest q = intoJanuary(values, 1, jan + 1, 60, block);
        q.flags = flags;
        // The new flags are passed in every case, but with newFlags off they must be ignored,
        // which the last case checks.
        q.newFlags = c.newFlags;
        q.blockFlags = true;
        q.plan = c.plan;
        const ZmovbkResult r = ZMOVBK(lib, q);
        EXPECT_EQ(r.ISTAT, 0);
        EXPECT_EQ(f(block[48]), c.expectedValue) << c.value << " plan " << c.plan;
        EXPECT_EQ(block[49], c.expectedFlag) << c.value << " plan " << c.plan;
        EXPECT_EQ(f(block[46]), c.stored);
        EXPECT_EQ(block[47], 11);
        EXPECT_EQ(f(block[50]), c.stored);
        EXPECT_EQ(block[51], 11);
    }
}

TEST_F(ZmovbkTest, PlacesFromTheRightPositionAndAdvancesTheNextValue) {
    // A run that starts in the middle of the block: 2 January 10:00 is
    // position 24 + 10.
    Words block(744, w(5.0f));
    const std::vector<float> values = {1.0f, 2.0f, 3.0f};
    const ZmovbkResult r1 = ZMOVBK(lib, intoJanuary(values, 3, jan + 1, 600, block));
    EXPECT_EQ(r1.ISTAT, 0);
    EXPECT_EQ(r1.NSTART, 4);
    // Position 34 is index 33, so the words at 32 and 36 are the neighbours on either side of the
    // three values and must keep 5.0.
    EXPECT_EQ(f(block[32]), 5.0f);
    EXPECT_EQ(f(block[33]), 1.0f);
    EXPECT_EQ(f(block[35]), 3.0f);
    EXPECT_EQ(f(block[36]), 5.0f);

    // From value 3 of a run whose value 1 is 1 January 01:00: position 3.
    Words second(744, w(5.0f));
    const std::vector<float> run = {1.0f, 2.0f, 3.0f, 4.0f};
    ZmovbkRequest fromThird = intoJanuary(run, 4, jan, 60, second);
    // Start and time still describe value 1; NSTART alone moves the target. This is how a run
    // continues in a later call, and value 3 must land at index 2, not at the start of the block.
    fromThird.NSTART = 3;
    const ZmovbkResult r2 = ZMOVBK(lib, fromThird);
    EXPECT_EQ(r2.NSTART, 5);
    EXPECT_EQ(f(second[1]), 5.0f);
    EXPECT_EQ(f(second[2]), 3.0f);
    EXPECT_EQ(f(second[3]), 4.0f);

    // More values than February holds: the block is filled to its end and
    // the next value is the first of March.
    Words february(672, w(-901.0f));
    std::vector<float> many(700);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<float>(i + 1);
    // 28 days of 24 hours give 672 positions for 700 values. The surplus is not an error: the
    // status is 0, and NSTART = 673 tells the caller where to go on in the next block.
    const ZmovbkResult r3 = ZMOVBK(lib, {.values = many,
                                         .NVALS = 700,
                                         .JULS = feb,
                                         .ISTIME = 60,
                                         .interval = 60,
                                         .buffer = february,
                                         .NDATA = 672,
                                         .JULSD = feb,
                                         .plan = 1});
    EXPECT_EQ(r3.ISTAT, 0);
    EXPECT_EQ(r3.NSTART, 673);
    EXPECT_EQ(f(february[0]), 1.0f);
    EXPECT_EQ(f(february[671]), 672.0f);
}

TEST_F(ZmovbkTest, AFirstValueBeforeTheBlockIsRefusedAtEveryLevel) {
    ZSET(lib, "MLEV", "", 0);
    Words block(744, w(5.0f));
    const std::vector<float> values = {1.0f};
    // 31 December 1998 24:00 is position 0 of the January block.
    const ZmovbkResult r = ZMOVBK(lib, intoJanuary(values, 1, jan - 1, 1440, block));
    // A refusal leaves both the block and NSTART as they were, so the caller can see that nothing
    // was placed. The message appears although the level is 0.
    EXPECT_EQ(r.ISTAT, 21);
    EXPECT_EQ(r.NSTART, 1);
    EXPECT_EQ(f(block[0]), 5.0f);
    EXPECT_EQ(countLines(" ***** ERROR - ZMOVBK - Illegal Starting Date"), 1);
    EXPECT_EQ(countLines(" Start Date: 31DEC98  Block Date: 01JAN99"), 1);
}

TEST_F(ZmovbkTest, TracesAtLevelNine) {
    Words block(744, 0);
    const std::vector<float> values = {1.0f};
    // The same request can be used twice because NSTART is returned in the result and the request
    // is not changed.
    const ZmovbkRequest one = intoJanuary(values, 1, jan, 60, block);
    // Level 8 is the highest that stays silent, so the pair of calls pins the threshold at exactly
    // 9.
    ZSET(lib, "MLEV", "", 8);
    ZMOVBK(lib, one);
    EXPECT_EQ(countLines("ZMOVBK"), 0);
    ZSET(lib, "MLEV", "", 9);
    ZMOVBK(lib, one);
    EXPECT_EQ(countLines("----- ENTERING ZMOVBK "), 1);
    EXPECT_EQ(countLines(" --- ZMOVBK CALCULATIONS --"), 1);
}

}  // namespace
}  // namespace kavri::test
