// Storing into a damaged file: the store meets the damage at the block it
// has to merge into, and stops there before anything is written.
#include <vector>

#include "common/stop.h"
#include "corrupt_fixture.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

using CorruptStore = CorruptFileTest;

struct StoreCase {
    std::string name;
    std::function<void(Bytes&)> damage;
    bool hourly;  // into the hourly series, else into the daily one
    int faultCode;
    std::string routine;
    int16_t status;  // when the store returns
};

TEST_F(CorruptStore, StopsAtTheDamagedBlockWithoutWriting) {
    const RecordPlace hour = place(sample, kBlockHour);
    const RecordPlace day = place(sample, kBlockDay);
    const int64_t header = fileWord(sample, day.infoField(23));
    const std::vector<StoreCase> cases = {
        {"pathname length in the information block",
         [&](Bytes& b) { setWord(b, hour.info + 2, 26); }, true, 11, "ZSRTSX", 0},
        {"pathname in the information block", [&](Bytes& b) { setByte(b, hour.info + 3, 2, 'X'); },
         true, 11, "ZSRTSX", 0},
        {"information block past the end",
         [&](Bytes& b) { setWord(b, hour.entryField(2), fileSize(b) + 2001); }, true, 70, "ZGTREC",
         0},
        // The stored block cannot be merged into (undecodable block: 53).
        {"compression sections out of order",
         [&](Bytes& b) {
             setByte(b, header, 9, 'S');
             setByte(b, header, 22, 'D');
         },
         false, 0, "", 53},
        {"compression header without values",
         [&](Bytes& b) {
             for (int n = 5; n <= 8; ++n) setByte(b, header, n, 0);
         },
         false, 0, "", 53},
    };
    const std::vector<int32_t> noHeader;
    const std::vector<float> values(72, 2.5f);
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = sample;
        c.damage(image);
        const auto stamp = putImage(image);
        lines.clear();
        bool aborted = false;
        int16_t istat = -99;
        int16_t nvals = 0;
        ::testing::internal::CaptureStdout();
        try {
            Table t = zopen("SAMPLE.RBX");
            if (c.hourly) {
                ZPTDTS(t, "A", 1, "B", 1, "C", 1, "F", 1, dayNumber(1999, 1, 1), 60,
                       dayNumber(1999, 1, 3), 1440, 60, noHeader, 0, 0, values, nvals, "IN",
                       "PER-CUM", istat);
            } else {
                ZPTDTS(t, "C", 1, "CREEK", 5, "FLOW", 4, "COMP", 4, dayNumber(1999, 1, 1), 1440,
                       dayNumber(1999, 1, 30), 1440, 1440, noHeader, 0, 0, values, nvals, "CFS",
                       "INST-VAL", istat);
            }
            ZCLOSE(t);
        } catch (const AbortRun&) {
            aborted = true;
        }
        ::testing::internal::GetCapturedStdout();
        restart();
        expectUntouched(image, stamp);
        EXPECT_EQ(aborted, c.faultCode != 0);
        if (c.faultCode != 0) {
            EXPECT_EQ(countLines(errorCodeLine(c.faultCode, c.routine)), 1);
        } else {
            EXPECT_EQ(istat, c.status);
        }
    }
}

}  // namespace
}  // namespace kavri::test
