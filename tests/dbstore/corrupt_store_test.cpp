// Storing into a damaged file: the store meets the damage at the block it
// has to merge into, or when it makes room for a record, and stops there
// before anything is written; counters that cannot grow stay as they are.
#include <limits>
#include <vector>

#include "common/stop.h"
#include "corrupt_fixture.h"
#include "rbx_image.h"
#include "timeseries/regular_store.h"
#include "timeseries/series_window.h"

namespace kavri::test {
namespace {

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// The series stored into: the hourly one (updated in place), the compressed
// daily one (rewritten), or a new one.
enum class Target { Hourly, Daily, New };

class CorruptStore : public CorruptFileTest {
  protected:
    // 72 values of 2.5 (30 for the daily series) through ZPTDTS; the status.
    int16_t storeInto(Table& t, Target target) {
        const std::vector<float> values(72, 2.5f);
        ZptdtsResult stored{.ISTAT = -99};
        const int32_t jan1 = dayNumber(1999, 1, 1);
        switch (target) {
            case Target::Hourly:
                stored =
                    ZPTDTS(lib, t, windowOfABCF(jan1, 60, dayNumber(1999, 1, 3), 1440, 60, values));
                break;
            case Target::Daily:
                stored = ZPTDTS(lib, t,
                                {.partA = "C",
                                 .NA = 1,
                                 .partB = "CREEK",
                                 .NB = 5,
                                 .partC = "FLOW",
                                 .NC = 4,
                                 .partF = "COMP",
                                 .NF = 4,
                                 .startDay = jan1,
                                 .startMinutes = 1440,
                                 .endDay = dayNumber(1999, 1, 30),
                                 .endMinutes = 1440,
                                 .interval = 1440,
                                 .values = values,
                                 .units = "CFS",
                                 .type = "INST-VAL"});
                break;
            case Target::New:
                stored = ZPTDTS(lib, t,
                                {.partA = "NEW",
                                 .NA = 3,
                                 .partB = "SERIES",
                                 .NB = 6,
                                 .partC = "X",
                                 .NC = 1,
                                 .partF = "Y",
                                 .NF = 1,
                                 .startDay = jan1,
                                 .startMinutes = 60,
                                 .endDay = dayNumber(1999, 1, 3),
                                 .endMinutes = 1440,
                                 .interval = 60,
                                 .values = values,
                                 .units = "IN",
                                 .type = "PER-CUM"});
                break;
        }
        return stored.ISTAT;
    }
};

struct StoreCase {
    std::string name;
    std::function<void(Bytes&)> damage;
    Target target;
    int faultCode;
    std::string routine;
    int16_t status;  // when the store returns
};

TEST_F(CorruptStore, StopsAtTheDamageWithoutWriting) {
    const RecordPlace hour = place(sample, kBlockHour);
    const RecordPlace day = place(sample, kBlockDay);
    const int64_t header = fileWord(sample, day.infoField(23));
    const auto word = [](int64_t address, int32_t value) {
        return [address, value](Bytes& b) { setWord(b, address, value); };
    };
    const std::vector<StoreCase> cases = {
        {"pathname length in the information block", word(hour.info + 2, 26), Target::Hourly, 11,
         "ZSRTSX", 0},
        {"pathname in the information block", [&](Bytes& b) { setByte(b, hour.info + 3, 2, 'X'); },
         Target::Hourly, 11, "ZSRTSX", 0},
        {"information block past the end", word(hour.entryField(2), fileSize(sample) + 2001),
         Target::Hourly, 70, "ZGTREC", 0},
        // The stored block cannot be merged into (undecodable block: 53).
        {"compression sections out of order",
         [&](Bytes& b) {
             setByte(b, header, 9, 'S');
             setByte(b, header, 22, 'D');
         },
         Target::Daily, 0, "", 53},
        {"compression header without values",
         [&](Bytes& b) {
             for (int n = 5; n <= 8; ++n) setByte(b, header, n, 0);
         },
         Target::Daily, 0, "", 53},
        // A file size far beyond the file's bytes: the file is refused for
        // writing at the lock.
        {"file size at the largest word, record rewritten", word(6, kLargest), Target::Daily, 0, "",
         series::kStoreRefused},
        {"file size at the largest word, new record", word(6, kLargest), Target::New, 0, "",
         series::kStoreRefused},
        // No room for a record within the 32-bit address range: the main
        // section is damaged.
        {"bins per block at the largest word", word(17, kLargest), Target::Daily, 100, "ZOWRIT", 0},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = sample;
        c.damage(image);
        const auto stamp = putImage(image);
        lines.clear();
        bool aborted = false;
        std::string other;  // any other exception
        int16_t istat = -99;
        ::testing::internal::CaptureStdout();
        try {
            Table t = zopen("SAMPLE.RBX");
            istat = storeInto(t, c.target);
            ZCLOSE(lib, t);
        } catch (const AbortRun&) {
            aborted = true;
        } catch (const std::exception& e) {
            other = e.what();
        }
        ::testing::internal::GetCapturedStdout();
        restart();
        expectUntouched(image, stamp);
        EXPECT_EQ(other, "");
        EXPECT_EQ(aborted, c.faultCode != 0);
        if (c.faultCode != 0) {
            EXPECT_EQ(countLines(errorCodeLine(c.faultCode, c.routine)), 1);
        } else {
            EXPECT_EQ(istat, c.status);
        }
        if (c.faultCode == 100) {
            EXPECT_EQ(countLines(" An invalid value was found in the main section of the file."),
                      1);
        }
    }
}

// Record versions and the counters of the permanent section that a write
// advances, damaged to the largest word: the writes go on and the words
// stay there instead of running over.
TEST_F(CorruptStore, CountersAtTheLargestWordStayThere) {
    const RecordPlace hour = place(sample, kBlockHour);
    const RecordPlace day = place(sample, kBlockDay);
    // The new series has a hash code of its own: ZNWBIN gives it a bin.
    const std::string added = "/NEW/SERIES/X/01JAN1999/1HOUR/Y/";
    ASSERT_EQ(fileWord(sample, 69 + oracleHash(added, fileWord(sample, 15))), 0);
    Bytes image = sample;
    setWord(image, hour.infoField(9), kLargest);
    setWord(image, day.infoField(9), kLargest);
    for (const int counter : {2, 3, 38, 39}) {  // records, tag number, bins and codes in use
        setWord(image, counter, kLargest);
    }
    putImage(image);
    Table t = zopen("SAMPLE.RBX");
    EXPECT_EQ(storeInto(t, Target::Hourly), 0);  // in place
    EXPECT_EQ(storeInto(t, Target::Daily), 0);   // rewritten
    EXPECT_EQ(storeInto(t, Target::New), 0);     // a new record with a new hash code
    const RegularRead read = readRegularTimeSeries(lib, t,
                                                   {.pathname = "/NEW/SERIES/X//1HOUR/Y/",
                                                    .startDate = "01JAN1999",
                                                    .startTime = "0100",
                                                    .NVALS = 72});
    const RegularSeries& s = read.series;
    const int16_t istat = read.ISTAT;
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(s.values, std::vector<float>(72, 2.5f));
    ZCLOSE(lib, t);

    const Bytes after = readFile(samplePath());
    EXPECT_EQ(fileWord(after, place(after, kBlockHour).infoField(9)), kLargest);
    EXPECT_EQ(fileWord(after, place(after, kBlockDay).infoField(9)), kLargest);
    for (const int counter : {2, 3, 38, 39}) {
        EXPECT_EQ(fileWord(after, counter), kLargest) << "permanent word " << counter;
    }
    // The new record's tag carries the tag number as it stands.
    const RecordPlace entry = place(after, added);
    EXPECT_EQ(fileWord(after, entry.entryField(7)), textWord("T214"));
    EXPECT_EQ(fileWord(after, entry.entryField(8)), textWord("7483"));
}

}  // namespace
}  // namespace kavri::test
