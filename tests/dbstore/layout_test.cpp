// Addresses, entry and block sizes, and the sizes a new file gets from its class.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "dbstore/dbstore.h"

namespace kavri {
namespace {

TEST(Layout, AddressesAndRecordWords) {
    struct Case {
        int32_t address;
        int32_t record;
        int16_t word;
    };
    const std::vector<Case> cases = {
        {1, 1, 1},     {127, 1, 127}, {128, 2, 1},     {200, 2, 73},
        {254, 2, 127}, {255, 3, 1},   {65152, 514, 1}, {65153, 514, 2},
    };
    for (const Case& c : cases) {
        int32_t record = 0;
        int16_t word = 0;
        ZADREC(c.address, record, word);
        EXPECT_EQ(record, c.record) << c.address;
        EXPECT_EQ(word, c.word) << c.address;
        int32_t address = 0;
        ZRECAD(address, c.record, c.word);
        EXPECT_EQ(address, c.address);
    }
    int32_t address = 0;
    ZRECAD(address, std::numeric_limits<int32_t>::max(), 127);
    EXPECT_EQ(address, std::numeric_limits<int32_t>::max());
    int32_t record = 0;
    int16_t word = 0;
    ZADREC(std::numeric_limits<int32_t>::min(), record, word);  // no overflow
    EXPECT_LE(record, 0);
}

TEST(Layout, PathnameSizesInEntriesAndBlocks) {
    struct Case {
        int npath;
        int words;
        int entry;
        int block;
    };
    for (const Case& c : std::vector<Case>{
             {1, 1, 12, 29}, {5, 2, 13, 30}, {8, 2, 13, 30}, {30, 8, 19, 36}, {80, 20, 31, 48}}) {
        EXPECT_EQ(bin::pathWords(c.npath), c.words) << c.npath;
        EXPECT_EQ(bin::entryLength(bin::pathWords(c.npath)), c.entry) << c.npath;
        EXPECT_EQ(info::blockLength(bin::pathWords(c.npath)), c.block) << c.npath;
    }
    EXPECT_EQ(info::kMaxBlockWords, 48);
    // An 80-character pathname fits at J only while J + 33 <= NBSIZE.
    EXPECT_TRUE(bin::entryFits(94, 20, 127));
    EXPECT_FALSE(bin::entryFits(95, 20, 127));
    // Three 30-character entries fill a 63-word bin; a fourth at 58 does not fit.
    EXPECT_TRUE(bin::entryFits(39, 8, 63));
    EXPECT_FALSE(bin::entryFits(58, 8, 63));
}

TEST(Layout, SizeOfANewFileFollowsItsClass) {
    // First bin at the record boundary after the hash table (dynamic) or at
    // word 128 (stable); then one block of bins, or one bin per hash code.
    // Word 1 of the record after the one that holds address.
    auto nextRecord = [](int32_t address) {
        return ((address - 1) / kRecordWords + 1) * kRecordWords + 1;
    };
    auto dynamicSize = [&](int n) {
        const SizeClass& c = sizeClass(n);
        return nextRecord(perm::kHashTableBase + c.hsize) + c.binsPerBlock * c.nbsize;
    };
    auto stableSize = [](int n) {
        const SizeClass& c = sizeClass(n);
        return 128 + c.hsize * c.nbsize;
    };
    EXPECT_EQ(dynamicSize(1), 380);
    EXPECT_EQ(dynamicSize(4), 2668);
    EXPECT_EQ(stableSize(4), 65152);
    EXPECT_EQ(stableSize(5), 130176);
    EXPECT_EQ(sizeClass(kDefaultSizeClass).hsize, 512);
    EXPECT_EQ(sizeClass(8).records, 30000);
}

}  // namespace
}  // namespace kavri
