// ZHASH: the codes the file format fixes, group sizes and case.
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"
#include "rbx_image.h"

namespace kavri::test {
namespace {

class HashTest : public RbxTest {};

int32_t zhash(LibraryState& lib, std::string_view path, int32_t maxh) {
    int32_t code = 0;
    ZHASH(lib, path, static_cast<int32_t>(path.size()), maxh, code);
    return code;
}

TEST_F(HashTest, CodesFixedByTheFormat) {
    struct Case {
        std::string_view path;
        int32_t maxh;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"/A/B/C/D/E/F/", 8, 3},
        {"/A/B/C/D/E/F/", 128, 91},
        {"/A/B/C/D/E/F/", 512, 91},
        {"/A/B/C/D/E/F/", 8192, 3709},
        {"//BASIN/PRECIP-INC//15MIN/PMS/", 8, 1},
        {"//BASIN/PRECIP-INC//15MIN/PMS/", 128, 57},
        {"//BASIN/PRECIP-INC//15MIN/PMS/", 512, 313},
        {"//BASIN/PRECIP-INC//15MIN/PMS/", 8192, 155},
        // One character: 'A' = 01000001 and the top bit of a zero byte give
        // the single 9-bit group 010000010 = 130.
        {"A", 8, 130 % 8 + 1},
        {"A", 512, 131},
        // 'a' = 01100001: 011000010 = 194; no case folding.
        {"a", 512, 195},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zhash(lib, c.path, c.maxh), c.code) << c.path << " " << c.maxh;
        EXPECT_EQ(oracleHash(c.path, c.maxh), c.code) << "oracle " << c.path;
    }
}

TEST_F(HashTest, GroupSizeFollowsTheHashSize) {
    // Every size class and the group-size boundaries agree with the
    // bit-string reading, for pathnames of many lengths.
    const std::string long80(80, 'Q');
    const std::vector<std::string> paths = {"/X/", "//BASIN/PRECIP-INC//15MIN/PMS/",
                                            "/a/b/c/01JAN1999/1HOUR/KAVR/", long80};
    for (int32_t maxh : {8, 32, 128, 512, 513, 1024, 2048, 4096, 8192, 8193, 16384}) {
        for (const std::string& p : paths) {
            EXPECT_EQ(zhash(lib, p, maxh), oracleHash(p, maxh)) << p << " " << maxh;
        }
    }
}

TEST_F(HashTest, EveryLengthAgreesWithTheBitString) {
    // Lengths 1..80 of a text with every bit pattern of a byte's top and
    // bottom halves, so that each group boundary falls at each bit of a byte.
    std::string text;
    for (int i = 0; i < 80; ++i) text += static_cast<char>(0x21 + (i * 37) % 94);
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const std::string_view p = std::string_view(text).substr(0, n);
        for (int32_t maxh : {8, 1024, 4096, 8193}) {
            EXPECT_EQ(zhash(lib, p, maxh), oracleHash(p, maxh)) << n << " " << maxh;
        }
    }
}

TEST_F(HashTest, OnlyTheFirstNpathCharactersCount) {
    int32_t code = 0;
    ZHASH(lib, "/A/B/C/D/E/F/ trailing", 13, 128, code);
    EXPECT_EQ(code, 91);
    // A text shorter than NPATH counts as blank-padded.
    ZHASH(lib, "/A/B/", 8, 512, code);
    EXPECT_EQ(code, oracleHash("/A/B/   ", 512));
}

TEST_F(HashTest, TraceAtLevelTwelve) {
    lib.messageLevel = 12;
    zhash(lib, "/A/B/C/D/E/F/", 128);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("-----RBX---Debug:  Exit ZHASH;"), std::string::npos);
    EXPECT_NE(lines[0].text.find("Maximum Hash:   128,  Computed Hash:    91"), std::string::npos);
    EXPECT_EQ(lines[1].text, "Path: /A/B/C/D/E/F/");
    lib.messageLevel = 11;
    zhash(lib, "/A/B/C/D/E/F/", 128);
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace kavri::test
