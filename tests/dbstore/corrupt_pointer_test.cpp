// Damaged pointers and bin entries: a hash table or a bin that points past
// the end of the file or to nothing, an entry filed under the wrong hash
// code, and entries whose status or pathname no longer match.
#include <vector>

#include "corrupt_fixture.h"

namespace kavri::test {
namespace {

using CorruptPointer = CorruptFileTest;

const std::string kBadAddress = " ********** RBX ******** ERROR DURING READ";
const std::string kReadError = " ********* RBX ******** ERROR DURING READ";

// The hourly series is not found; the others read as stored.
const Expected kHourlyMissing = reads({0, 4, 0});

TEST_F(CorruptPointer, HashTableWordOfTheHourlyBlock) {
    const RecordPlace hour = place(sample, kBlockHour);
    const RecordPlace other = place(sample, kBlock15a);
    ASSERT_NE(hour.hashWord, other.hashWord);
    ASSERT_NE(hour.bin, other.bin);
    const int32_t size = fileSize(sample);
    const auto badAddress = [&](int64_t address) {
        return stops(70, "ZGTREC",
                     {kBadAddress, " ZGTREC, Invalid address:" + field(address, 14) +
                                       ",  File Size:" + field(size, 14)});
    };
    const auto hashWord = [&](int32_t value) {
        return [&hour, value](Bytes& b) { setWord(b, hour.hashWord, value); };
    };
    const std::vector<DamageCase> cases = {
        // More than 2000 words beyond the file size.
        {"past the end and beyond the slack", hashWord(size + 2001), badAddress(size + 2001)},
        // Within the slack, but no such record in the file.
        {"past the end within the slack", hashWord(size + 2000), stops(30, "ZGTREC", {kReadError})},
        {"negative", hashWord(-1), badAddress(-1)},
        {"no bin", hashWord(0), kHourlyMissing},
        // The bin of another hash code, which does not hold the pathname.
        {"another code's bin", hashWord(static_cast<int32_t>(other.bin)), kHourlyMissing},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

TEST_F(CorruptPointer, EntryOfTheHourlyBlock) {
    const RecordPlace hour = place(sample, kBlockHour);
    const int32_t size = fileSize(sample);
    const int32_t nbsize = fileWord(sample, 19);
    const auto entryWord = [&](int64_t address, int32_t value) {
        return [address, value](Bytes& b) { setWord(b, address, value); };
    };
    const auto badAddress = [&](int64_t address) {
        return stops(70, "ZGTREC",
                     {kBadAddress, " ZGTREC, Invalid address:" + field(address, 14) +
                                       ",  File Size:" + field(size, 14)});
    };
    // A continuation mark whose chained bin lies at the address.
    const auto continued = [&](int32_t address) {
        return [&hour, nbsize, address](Bytes& b) {
            setWord(b, hour.entry, -1);
            setWord(b, hour.bin + nbsize - 2, address);
        };
    };
    const std::vector<DamageCase> cases = {
        // The lookup does not compare the hash code kept in the entry.
        {"hash code word", entryWord(hour.entryField(9), 77), readsAll()},
        // Statuses other than active are passed over.
        {"status unknown", entryWord(hour.entry, 7), kHourlyMissing},
        {"status deleted", entryWord(hour.entry, 2), kHourlyMissing},
        {"pathname", [&](Bytes& b) { setByte(b, hour.entry + 2, 2, 'X'); }, kHourlyMissing},
        // A pathname longer than 80 characters cannot be an entry's: the bin is
        // damaged, and scanning on would read words that are no entry.
        {"pathname length beyond 80", entryWord(hour.entry + 1, 200),
         stops(11, "ZCHECK",
               {" -----RBX***  Error:  RBX Data Base File is Damaged ***", " Record: " + kBlockHour,
                " Pathname Length supplied:  25  Read from file:     200"})},
        {"information block past the end", entryWord(hour.entryField(2), size + 2001),
         badAddress(size + 2001)},
        {"information block past the end within the slack",
         entryWord(hour.entryField(2), size + 500), stops(30, "ZGTREC", {kReadError})},
        {"information block at 0", entryWord(hour.entryField(2), 0), badAddress(0)},
        {"chained bin at 0", continued(0), badAddress(0)},
        {"chained bin past the end", continued(size + 2001), badAddress(size + 2001)},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

}  // namespace
}  // namespace kavri::test
