// Damaged compression headers of a stored block: sections out of order,
// section lengths that point elsewhere, counts and schemes that cannot be,
// and header or data lengths in the information block that do not fit.
#include <vector>

#include "corrupt_fixture.h"

namespace kavri::test {
namespace {

using CorruptCompression = CorruptFileTest;

TEST_F(CorruptCompression, DailyBlockCannotBeDecoded) {
    const RecordPlace day = place(sample, kBlockDay);
    const int64_t header = fileWord(sample, day.infoField(23));
    // 365 values with repeat suppression: a bit map of 12 words, "E" at byte
    // 34 + 48.
    ASSERT_EQ(fileWord(sample, day.infoField(24)), 21);
    ASSERT_EQ(getByte(sample, header, 4), 3);
    ASSERT_EQ(getByte(sample, header, 5) + 256 * getByte(sample, header, 6), 365);
    ASSERT_EQ(getByte(sample, header, 82), 'E');
    // 16 kept values (15 of the series and the first missing one), one byte
    // each.
    ASSERT_EQ(fileWord(sample, day.infoField(7)), 4);

    const Expected undecodable =
        reads({0, 0, 53}, {" *****RBX*** READTS:  FATAL ERROR  - UNABLE TO DECOMPRESS STORED DATA",
                           " Pathname: " + kBlockDay});
    Expected noValues = undecodable;
    noValues.standardOutput = " ERROR: NELMS IS LESS THAN 1";
    const auto headerByte = [&](int n, uint8_t value) {
        return [header, n, value](Bytes& b) { setByte(b, header, n, value); };
    };
    const auto infoWord = [&](int n, int32_t value) {
        return [&day, n, value](Bytes& b) { setWord(b, day.infoField(n), value); };
    };
    const std::vector<DamageCase> cases = {
        {"format code not 16", headerByte(2, 15), undecodable},
        {"sections D and S swapped",
         [&](Bytes& b) {
             setByte(b, header, 9, 'S');
             setByte(b, header, 22, 'D');
         },
         undecodable},
        {"section C one byte longer", headerByte(3, 9), undecodable},
        {"section R reaching beyond the header", headerByte(28, 250), undecodable},
        {"no end tag", headerByte(82, 'X'), undecodable},
        {"no values",
         [&](Bytes& b) {
             for (int n = 5; n <= 8; ++n) setByte(b, header, n, 0);
         },
         noValues},
        // 400 values need a bit map of 13 words.
        {"more values than the bit map covers",
         [&](Bytes& b) {
             setByte(b, header, 5, 400 % 256);
             setByte(b, header, 6, 400 / 256);
         },
         undecodable},
        {"offset coding with significant digits", headerByte(4, 6), undecodable},
        // Without repeat suppression all 365 values are kept: 92 words of
        // offsets, or 365 of values.
        {"repeat suppression dropped", headerByte(4, 2), undecodable},
        {"offset coding dropped", headerByte(4, 1), undecodable},
        // More values than any block holds.
        {"2000 values without repeat suppression",
         [&](Bytes& b) {
             setByte(b, header, 4, 2);
             setByte(b, header, 5, 2000 % 256);
             setByte(b, header, 6, 2000 / 256);
         },
         undecodable},
        {"offsets of 3 bytes", headerByte(12, 3), undecodable},
        {"precision 90", headerByte(13, 100), undecodable},
        {"no header words", infoWord(24, 0), undecodable},
        {"more header words than a header has", infoWord(24, 101), undecodable},
        {"no data words", infoWord(7, 0), undecodable},
        {"fewer data words than the kept values", infoWord(7, 1), undecodable},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

}  // namespace
}  // namespace kavri::test
