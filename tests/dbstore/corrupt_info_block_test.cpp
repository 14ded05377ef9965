// Damaged information blocks: a pathname that is not the one pointing to
// the block, a data area past the end of the file, lengths and tags that do
// not match the record.
#include <limits>
#include <vector>

#include "corrupt_fixture.h"

namespace kavri::test {
namespace {

using CorruptInfoBlock = CorruptFileTest;

// The reader stops the run as the store does: the file is damaged.
Expected damaged(int32_t lengthRead, const std::string& pathRead) {
    std::vector<std::string> lines = {
        " -----RBX***  Error:  RBX Data Base File is Damaged ***",
        " A file pointer points to an invalid data area.",
        " Record: " + CorruptFileTest::kBlockHour, " Squeeze the file with RBXMNT to recover file",
        " Pathname Length supplied:  25  Read from file:" + field(lengthRead, 8)};
    if (!pathRead.empty()) lines.push_back(" Pathname read: " + pathRead);
    return stops(11, "READTS", lines);
}

TEST_F(CorruptInfoBlock, HourlyBlock) {
    const RecordPlace hour = place(sample, kBlockHour);
    ASSERT_EQ(hour.npath, 25);
    const int32_t size = fileSize(sample);
    const auto infoWord = [&](int64_t address, int32_t value) {
        return [address, value](Bytes& b) { setWord(b, address, value); };
    };
    const auto dataAddress = [&](int32_t value) { return infoWord(hour.infoField(6), value); };
    const std::vector<DamageCase> cases = {
        {"pathname length one more", infoWord(hour.info + 2, 26), damaged(26, "")},
        {"pathname length 0", infoWord(hour.info + 2, 0), damaged(0, "")},
        {"pathname", [&](Bytes& b) { setByte(b, hour.info + 3, 2, 'X'); },
         damaged(25, "/X/B/C/01JAN1999/1HOUR/F/")},
        {"data area past the end", dataAddress(size + 2001),
         stops(70, "ZGTREC",
               {" ZGTREC, Invalid address:" + field(size + 2001, 14) +
                ",  File Size:" + field(size, 14)})},
        {"data area past the end within the slack", dataAddress(size + 1000),
         stops(30, "ZGTREC", {" ********* RBX ******** ERROR DURING READ"})},
        // No more than the block's 744 positions are read.
        {"data length far beyond the block",
         infoWord(hour.infoField(7), std::numeric_limits<int32_t>::max()), readsAll()},
        // A compression scheme without a compression header cannot be decoded.
        {"compression scheme without header", infoWord(hour.infoField(19), 3), reads({0, 53, 0})},
        // Nothing compares the tag of the block with the tag of the entry.
        {"tag unlike the entry's",
         [&](Bytes& b) { setWord(b, hour.infoField(16), textWord("XXXX")); }, readsAll()},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

}  // namespace
}  // namespace kavri::test
