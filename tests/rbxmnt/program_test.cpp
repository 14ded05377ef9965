// The program build/rbxmnt: exit statuses, data on standard output and
// messages (the library's too) on standard error.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt_fixture.h"

namespace kavri::test {
namespace {

class ProgramTest : public RbxmntTest {
  protected:
    // The program run in the test directory with standard input from /dev/null.
    Outcome program(const std::string& args) {
        const std::string command = "cd '" + path(".").string() +
                                    "' && '" KAVRI_BINARY_DIR "/rbxmnt' " + args +
                                    " < /dev/null > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        Outcome run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = text("stdout.txt");
        run.err = text("stderr.txt");
        return run;
    }
    std::string text(const std::string& name) {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ProgramTest, ExitStatusesAndStreams) {
    writeSeries("F.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f})});
    struct Case {
        std::string args;
        int status;
        std::string out;  // found in standard output ("" for none)
        std::string err;  // found in standard error ("" for none)
    };
    const std::vector<Case> cases = {
        {"--help", 0, "Usage: rbxmnt [--message-level N] COMMAND", ""},
        {"squeeze --help", 0, "Usage: rbxmnt squeeze FILE", ""},
        {"catalog --help", 0, "Usage: rbxmnt catalog FILE", ""},
        {"print F.RBX --help", 0, "Usage: rbxmnt print FILE PATHNAME", ""},
        {"import -h", 0, "Usage: rbxmnt import FILE PATHNAME", ""},
        {"check --help NONE.RBX", 0, "Usage: rbxmnt check FILE", ""},
        {"--version", 0, "rbxmnt 0.1", ""},
        {"", 2, "", "rbxmnt: no command given"},
        {"frobnicate F.RBX", 2, "", "rbxmnt: unknown command frobnicate"},
        {"--message-level x check F.RBX", 2, "", "--message-level must be an integer"},
        {"print F.RBX /A/B/C//1HOUR/F/", 0, "01JAN1999 0100 1\n", ""},
        {"check NONE.RBX", 1, "", "NONE.RBX: no such file"},
        {"check F.RBX", 0, "F.RBX: 1 record, no problems found\n", ""},
    };
    for (const Case& c : cases) {
        const Outcome run = program(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << c.args;
        } else {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << "\n" << run.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << c.args;
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << "\n" << run.err;
        }
    }
}

TEST_F(ProgramTest, TheLibrarysMessagesGoToStandardErrorAtTheirLevel) {
    writeSeries("F.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f})});
    const Outcome quiet = program("catalog F.RBX");
    EXPECT_EQ(quiet.err, "");
    const Outcome shown = program("--message-level 1 catalog F.RBX");
    EXPECT_EQ(shown.out, quiet.out);
    EXPECT_EQ(shown.err, "");  // catalog reads the file from the disk, not through the library
    const Outcome printed = program("print F.RBX /A/B/C//1HOUR/F/ --message-level 1");
    EXPECT_EQ(printed.out, kPrintHeading + "01JAN1999 0100 1\n");
    EXPECT_NE(printed.err.find("-----RBX---ZOPEN:  Existing File Opened"), std::string::npos)
        << printed.err;
    EXPECT_NE(printed.err.find("-----RBX---ZCLOSE Unit:"), std::string::npos) << printed.err;
    const Outcome traced = program("--message-level=12 print F.RBX /A/B/C//1HOUR/F/");
    EXPECT_NE(traced.err.find("-----RBX---Debug:  Enter ZCHECK"), std::string::npos);
    EXPECT_EQ(traced.out, printed.out);
}

// A compression header that counts no values makes the library's header
// reader print on standard output; that goes to standard error, and only at
// a message level above 0.
TEST_F(ProgramTest, WhatTheLibraryPrintsNeverMixesWithTheData) {
    damagesFiles = true;
    writeSeries("Z.RBX", {series("/A/B/C//15MIN/F/", "05MAR1999", "0015", counting(96), 1)},
                [this] { ZSET(lib, "SIZE", "TINY", 0); });
    // Bytes 5..8 of the header at 420 (after the information block at 380
    // and the internal header) hold the number of values.
    patchWord("Z.RBX", 421, 0);
    const Outcome quiet = program("check Z.RBX");
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out.find("NELMS"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.err, "");
    const Outcome shown = program("--message-level 1 check Z.RBX");
    EXPECT_EQ(shown.out, quiet.out);
    EXPECT_NE(shown.err.find("NELMS IS LESS THAN 1"), std::string::npos) << shown.err;
}

}  // namespace
}  // namespace kavri::test
