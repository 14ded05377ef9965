// Long runs of values end to end: every value lands at the block and
// position its time gives, found on the disk by an independent calendar,
// and reads back with its time.
#include <map>
#include <vector>

#include "calendar_oracle.h"
#include "series_window.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

class LongSeries : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "long");
    }
    // The stored value at (record, position) for each record of the file.
    std::map<std::string, RecordInfo> records() {
        flush(t);
        std::map<std::string, RecordInfo> out;
        const FileCheck check = checkFile(FileWords(path("LONG.RBX")));
        for (const std::string& p : check.problems) ADD_FAILURE() << p;
        for (const RecordInfo& r : check.records) out[r.path] = r;
        return out;
    }
    static std::string blockDate(const Date& d) {
        static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        char text[16];
        std::snprintf(text, sizeof text, "%02d%s%04d", d.d, kMonths[d.m - 1], d.y);
        return text;
    }
    Table t{};
};

TEST_F(LongSeries, FifteenHundredWeeks) {
    const int32_t first = dayOf(1990, 1, 6);  // a Saturday
    const int n = 1500;
    const std::vector<float> values = counting(n);
    const ZptdtsResult result =
        ZPTDTS(lib, t, windowOfABCF(first, 1440, first + 7 * (n - 1), 1440, 10080, values));
    ASSERT_EQ(result.ISTAT, 0);
    ASSERT_EQ(result.NVALS, n);

    const auto stored = records();
    EXPECT_EQ(stored.size(), 3u);  // 1990, 2000, 2010: the last value is in 2018
    const FileWords f(path("LONG.RBX"));
    for (int k = 0; k < n; ++k) {
        const int32_t day = first + 7 * k;
        const Date decade{dateOf(day).y / 10 * 10, 1, 1};
        const int32_t january = dayOf(decade.y, 1, 1);
        const int32_t sunday = january - (weekday(january) - 1);
        const int position = (day - sunday + 1) / 7;
        const auto r = stored.find("/A/B/C/" + blockDate(decade) + "/1WEEK/F/");
        ASSERT_NE(r, stored.end()) << k;
        ASSERT_EQ(f.real(r->second.data + position - 1), values[static_cast<std::size_t>(k)]) << k;
    }

    const RegularSeries s = readBack(lib, t, "/A/B/C//1WEEK/F/", "06JAN1990", "2400", n);
    EXPECT_EQ(s.values, values);
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(s.days[static_cast<std::size_t>(k)], first + 7 * k) << k;
        ASSERT_EQ(s.minutes[static_cast<std::size_t>(k)], 1440) << k;
    }
}

TEST_F(LongSeries, TwentyTwoDaysOfMinutesEndingAtOneMinutePastMidnight) {
    const int32_t first = dayOf(1999, 3, 5);
    const int n = 22 * 1440 + 1;  // the last value is 27 March 00:01
    const std::vector<float> values = counting(n);
    const ZptdtsResult result = ZPTDTS(lib, t, windowOfABCF(first, 1, first + 22, 1, 1, values));
    ASSERT_EQ(result.ISTAT, 0);
    ASSERT_EQ(result.NVALS, n);

    const auto stored = records();
    EXPECT_EQ(stored.size(), 23u);
    const FileWords f(path("LONG.RBX"));
    for (int k = 0; k < n; ++k) {
        // Minute m of a day is position m of its block; 24:00 belongs to the
        // day that ends.
        const int64_t minutes = int64_t{first} * 1440 + 1 + k;
        const auto day = static_cast<int32_t>((minutes - 1) / 1440);
        const auto position = static_cast<int>(minutes - int64_t{day} * 1440);
        const auto r = stored.find("/A/B/C/" + blockDate(dateOf(day)) + "/1MIN/F/");
        ASSERT_NE(r, stored.end()) << k;
        ASSERT_EQ(f.real(r->second.data + position - 1), values[static_cast<std::size_t>(k)]) << k;
    }
    const RegularSeries s = readBack(lib, t, "/A/B/C//1MIN/F/", "05MAR1999", "0001", n);
    EXPECT_EQ(s.values, values);
    EXPECT_EQ(s.days.back(), first + 22);
    EXPECT_EQ(s.minutes.back(), 1);
}

}  // namespace
}  // namespace kavri::test
