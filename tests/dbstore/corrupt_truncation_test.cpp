// Truncated database files: a record 1 that is missing or short, and records
// cut off anywhere after it.
#include <vector>

#include "corrupt_fixture.h"

namespace kavri::test {
namespace {

using CorruptTruncation = CorruptFileTest;

// Byte offset of a word address (127 words in every 512-byte slot).
std::size_t offsetOf(int64_t address) {
    return static_cast<std::size_t>((address - 1) / 127 * 512 + (address - 1) % 127 * 4);
}

TEST_F(CorruptTruncation, TruncatedFiles) {
    const std::string readError = " ********* RBX ******** ERROR DURING READ";
    const Expected cutOff = stops(30, "ZGTREC", {readError});
    const RecordPlace hour = place(sample, kBlockHour);
    const RecordPlace day = place(sample, kBlockDay);
    const std::vector<DamageCase> cases = {
        // An empty file is a new file, which reading only cannot create.
        {"nothing left", [](Bytes& b) { b.clear(); },
         refused(-2, {" ----RBX---ZOPEN;  ERROR:  Read Access Only Given for New File"}), true},
        // A short record 1 reads as zeros: no tag, and not an empty file, so
        // it is refused as a file of another kind and left as it is.
        {"record 1 cut after the permanent section", [](Bytes& b) { b.resize(300); },
         refused(kNotDatabaseFile)},
        {"nothing after record 1", [](Bytes& b) { b.resize(512); }, cutOff},
        {"cut inside the hourly information block",
         [&](Bytes& b) { b.resize(offsetOf(hour.info + 10)); }, cutOff},
        {"cut inside the hourly data",
         [&](Bytes& b) { b.resize(offsetOf(fileWord(b, hour.infoField(6)) + 400)); }, cutOff},
        {"cut inside the compressed data",
         [&](Bytes& b) { b.resize(offsetOf(fileWord(b, day.infoField(6))) + 1); }, cutOff},
        {"last byte missing", [](Bytes& b) { b.pop_back(); }, cutOff},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

}  // namespace
}  // namespace kavri::test
