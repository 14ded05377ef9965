// DHINFO: the headers it rejects, the count's low 16 bits, and its messages,
// which go to standard output rather than to the message unit.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

class DhinfoTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t, const std::string& line) { messages.push_back(line); });
        saved_ = std::cout.rdbuf(out_.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(saved_);
        startAfresh(lib);
    }

    int16_t read(const std::vector<int32_t>& header) {
        const DhinfoResult r = DHINFO(lib, header, static_cast<int32_t>(header.size()));
        kept = r.kept;
        count = r.count;
        return r.status;
    }
    std::string printed() const { return out_.str(); }

    // A valid header for three values of the scheme.
    std::vector<int32_t> headerOf(int16_t scheme) {
        Settings s;
        s.scheme = scheme;
        s.sizeCode = 2;
        return compress(lib, {1.0f, 1.0f, 2.0f}, s).header;
    }
    // Header byte n (1-based) set to value.
    static void setByte(std::vector<int32_t>& header, int n, int value) {
        auto u = static_cast<uint32_t>(header.at(static_cast<std::size_t>((n - 1) / 4)));
        const int shift = 8 * ((n - 1) % 4);
        u = (u & ~(0xFFu << shift)) | (static_cast<uint32_t>(value & 0xFF) << shift);
        header[static_cast<std::size_t>((n - 1) / 4)] = static_cast<int32_t>(u);
    }

    static int byteOf(const std::vector<int32_t>& header, int n) {
        const auto u = static_cast<uint32_t>(header.at(static_cast<std::size_t>((n - 1) / 4)));
        return static_cast<int>((u >> (8 * ((n - 1) % 4))) & 0xFFu);
    }

    int32_t kept = 0;
    int32_t count = 0;
    std::vector<std::string> messages;

  private:
    std::ostringstream out_;
    std::streambuf* saved_ = nullptr;
};

TEST_F(DhinfoTest, RejectsMalformedHeaders) {
    struct Case {
        const char* name;
        int16_t scheme;
        int byte;
        int value;
    };
    const Case cases[] = {
        {"byte 2 not 16", 2, 2, 15},
        {"tag C missing", 2, 1, 'X'},
        {"S and R exchanged", 2, 22, 'R'},
        {"section D too long", 2, 11, 14},
        {"R length beyond the header", 1, 28, 40},
        {"E missing", 4, 33, 0},
        {"scheme 0", 1, 4, 0},
        {"scheme 6", 2, 4, 6},
        {"scheme 7", 2, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> header = headerOf(c.scheme);
        ASSERT_EQ(read(header), 0);
        setByte(header, c.byte, c.value);
        EXPECT_EQ(read(header), -1);
    }
    // A well-chained header whose map is one word short of the 33 values.
    Settings repeat;
    std::vector<int32_t> shortMap = compress(lib, std::vector<float>(33, 1.0f), repeat).header;
    ASSERT_EQ(read(shortMap), 0);
    setByte(shortMap, 28, 12);
    setByte(shortMap, 38, 'E');
    EXPECT_EQ(read(shortMap), -1);

    // A header cut short of its "E".
    std::vector<int32_t> shortHeader = headerOf(4);
    shortHeader.resize(8);
    EXPECT_EQ(read(shortHeader), -1);
    EXPECT_EQ(printed(), "");
}

TEST_F(DhinfoTest, ACountBelowOneIsReportedOnStandardOutput) {
    std::vector<int32_t> header = headerOf(1);
    setByte(header, 5, 0);
    EXPECT_EQ(read(header), -1);
    EXPECT_EQ(printed(),
              " ERROR: NELMS IS LESS THAN 1\n"
              " NELMS:       0  ISTAT:      -1\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DhinfoTest, OnlyTheLow16BitsOfTheCountAreRead) {
    // 65539 = 0x00010003 reads as 3.
    std::vector<int32_t> header = headerOf(1);
    setByte(header, 7, 1);
    EXPECT_EQ(read(header), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(kept, 2);

    // 40000 = 0x9C40 reads as -25536.
    std::vector<int32_t> large = headerOf(4);
    setByte(large, 5, 0x40);
    setByte(large, 6, 0x9C);
    EXPECT_EQ(read(large), -1);
    EXPECT_EQ(printed(),
              " ERROR: NELMS IS LESS THAN 1\n"
              " NELMS:  -25536  ISTAT:      -1\n");
}

TEST_F(DhinfoTest, OffsetCodingNeedsSectionDAtByte9) {
    // Section C nine bytes long and D one byte shorter: the chain of tags
    // still holds (D at byte 10, S at 22), but offset coding reads section D
    // from byte 9.
    std::vector<int32_t> header = headerOf(1);
    const std::vector<int32_t> original = header;
    for (int n = 20; n >= 9; --n) setByte(header, n + 1, byteOf(original, n));
    setByte(header, 3, 9);
    setByte(header, 9, 0);
    setByte(header, 12, 12);  // D's length
    EXPECT_EQ(read(header), 0);

    setByte(header, 4, 2);
    EXPECT_EQ(read(header), -1);
    EXPECT_EQ(printed(), " PROBLEM IN DHINFO\n");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kavri::test
