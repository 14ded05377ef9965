// The fatal path: ZFAULT, ZDAMAG, ABORT and the installation checks.
#include <string>
#include <vector>

#include "common/stop.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

using FaultTest = RbxTest;

TEST_F(FaultTest, ZfaultWritesCodeToMessageUnitAndAbortBannerToReport) {
    ZSET(lib, "MUNI", "", 8);
    lines.clear();
    Table t{};
    EXPECT_THROW(ZFAULT(lib, t, {.ICODE = 50, .CSUB = "ZGTREC", .CMESS = "Corrupt Key"}), AbortRun);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].unit, 8);
    EXPECT_EQ(lines[0].text, " Error Code   50,  occuring in subroutine ZGTREC");
    const std::vector<std::string> banner = {"", "", " ***** PROGRAM CALLED ABORT *****", "", ""};
    for (std::size_t i = 0; i < banner.size(); ++i) {
        EXPECT_EQ(lines[i + 1].unit, 6);
        EXPECT_EQ(lines[i + 1].text, banner[i]);
    }
}

TEST_F(FaultTest, AbortEndsWithFailureStatus) {
    try {
        ABORT(lib);
        // Reached if ABORT returns, which would let a damaged run carry on.
        FAIL() << "ABORT returned";
    } catch (const AbortRun& stop) {
        EXPECT_NE(stop.exitStatus(), 0);
    }
}

TEST_F(FaultTest, DamagedRecordShowsBothPathnamesWithinTheirLengths) {
    Table t{};
    // NPATH cuts the pathname asked for; an NREAD beyond the text shows all of it,
    // one below 1 still shows one character.
    struct Case {
        int32_t npath;
        int32_t nread;
        std::string record;
        std::string read;
    };
    const std::vector<Case> cases = {
        {5, 13, " Record: /A/B/", " Pathname read: /X/B/C/D/E/F/"},
        {99, 999, " Record: /A/B/C/D/E/F/", " Pathname read: /X/B/C/D/E/F/"},
        {0, -4, " Record: /", " Pathname read: /"},
    };
    for (const Case& c : cases) {
        lines.clear();
        expectFault(11, "ZRDINF", [&] {
            ZDAMAG(lib, t,
                   {.ICODE = 11,
                    .CSUB = "ZRDINF",
                    .IADD = 380,
                    .CPATH = "/A/B/C/D/E/F/",
                    .NPATH = c.npath,
                    .CREAD = "/X/B/C/D/E/F/",
                    .NREAD = c.nread});
        });
        const std::vector<std::string> got = texts();
        ASSERT_GE(got.size(), 7u);
        EXPECT_EQ(got[0], "");
        EXPECT_EQ(got[1], " -----RBX***  Error:  RBX Data Base File is Damaged ***");
        EXPECT_EQ(got[2], " A file pointer points to an invalid data area.");
        EXPECT_EQ(got[3], c.record);
        EXPECT_EQ(got[4], " Squeeze the file with RBXMNT to recover file");
        EXPECT_EQ(got[6], c.read);
    }
    lines.clear();
    expectFault(11, "ZRDINF", [&] {
        ZDAMAG(lib, t,
               {.ICODE = 11,
                .CSUB = "ZRDINF",
                .CPATH = "/A/",
                .NPATH = 3,
                .CREAD = "/B/",
                .NREAD = 3});
    });
    EXPECT_EQ(texts()[5], " Pathname Length supplied:   3  Read from file:       3");
}

TEST_F(FaultTest, BadKtableAndOtherCodes) {
    Table t{};
    expectFault(100, "ZCHECK",
                [&] { ZDAMAG(lib, t, {.ICODE = 100, .CSUB = "ZCHECK", .IPARM = 7}); });
    const std::vector<std::string> expected = {
        "",
        " -----RBX***  Error:  RBX Data Base File is Damaged ***",
        " An invalid value was found in the main section of the file.",
        " Squeeze the file with RBXMNT to recover file",
        " Error Code  100,  occuring in subroutine ZCHECK",
    };
    const std::vector<std::string> got = texts();
    ASSERT_GE(got.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), expected);

    lines.clear();
    expectFault(77, "ZSRTSX", [&] {
        ZDAMAG(lib, t,
               {.ICODE = 77,
                .CSUB = "ZSRTSX",
                .CPATH = "/A/",
                .NPATH = 3,
                .CREAD = "/B/",
                .NREAD = 3});
    });
    EXPECT_EQ(texts()[0], " Error Code   77,  occuring in subroutine ZSRTSX");
}

TEST_F(FaultTest, InstallationChecksReportAndAbort) {
    // With no message unit set, the check must first choose unit 6, or its report would have
    // nowhere to go.
    lib.messageUnit = 0;
    EXPECT_THROW(checkWordConstant(lib, 0), AbortRun);
    EXPECT_EQ(lib.messageUnit, 6);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, " **** RBX **** Apparent installiation error in ZINIT");
    EXPECT_EQ(lines[1].text,
              " Illegal Value for the number of characters per integer word:       0");
    EXPECT_EQ(lines[2].text, " Check that block data ZBKDAT was loaded");

    lines.clear();
    EXPECT_THROW(checkPackingConstant(lib, 11), AbortRun);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].unit, 6);
    EXPECT_EQ(lines[0].text, " ERROR - BLOCK DATA BKDATW NOT LOADED");

    lines.clear();
    // Four characters to a 32-bit word and a packing constant of 2 are the accepted values.
    checkWordConstant(lib, 4);
    checkPackingConstant(lib, 2);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kavri::test
