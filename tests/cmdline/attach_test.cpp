// ATTACH, ATTEND and ATTTIT in process: which name each call gets, its
// status, what the console shows and which files are created.
#include "cmdline/attach.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stop.h"
#include "console_session.h"
#include "expected_text.h"

namespace kavri {
namespace {

using testing::blanks;
using testing::Call;
using testing::callAll;
using testing::ConsoleSession;
using testing::generated;
using testing::InTempDir;
using testing::kProgramCalls;
using testing::Outcome;
using testing::promptFor;
using testing::stringPromptFor;

// In these cases status -1 means the name was given on the command line or typed. A default gives
// 0 if some name was given by then, and -2 if none was. names and statuses hold one entry per
// call, in the order of the calls. files is compared as a whole and in byte order, so capitals
// come first: PUNCH before deck.dat, but Deck.Dat before PUNCH.
struct ProgramCase {
    const char* what;
    std::string tail;
    bool terminal;
    std::string typed;
    std::vector<std::string> names;  // INPUT, OUTPUT, PUNCH, RBXFILE
    std::vector<int16_t> statuses;
    std::string console;
    std::vector<std::string> files;  // in the working directory afterwards
};

// Prompts come in the order of the calls and only for names still open. PUNCH is not asked for and
// is created under its default without a line on the console, while a named file is announced.
// RBXFILE only gets its name: no file is made for it, even when one is given.
TEST(Attach, ProgramCallsTakeCommandLineTypedOrDefaultNames) {
    const std::string in = promptFor("INPUT", "CON");
    const std::string out = promptFor("OUTPUT", "CON");
    const std::string rbx = stringPromptFor("RBXFILE", "KAVRBX.RBX");
    // Longer than the 255 characters that a name can have here, so the last case sees it cut.
    const std::string longName(300, 'n');
    // An answer equal to the default counts as no answer, so the status stays -2, and a typed name
    // ends at its first blank: KAVRBX.RBX extra is the default. When the input ends, the default
    // is taken and a line feed closes the prompt. Keywords ignore case but values keep it. For I=a
    // INPUT=b IN=c the exact keyword gives b, and without one the last abbreviation counts, so I=a
    // INP=c gives c.
    const std::vector<ProgramCase> cases = {
        {"empty line, Enter at each prompt",
         "",
         true,
         "\n\n\n",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX"},
         {-2, -2, -2, -2},
         in + out + rbx,
         {"PUNCH"}},
        {"empty line, names typed",
         "",
         true,
         "deck.dat\n\nmy.rbx\n",
         {"deck.dat", "CON", "PUNCH", "my.rbx"},
         {-1, 0, 0, -1},
         in + generated("deck.dat") + out + rbx,
         {"PUNCH", "deck.dat"}},
        {"empty line, input ends at once",
         "",
         true,
         "",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX"},
         {-2, -2, -2, -2},
         in + "\n" + out + "\n" + rbx + "\n",
         {"PUNCH"}},
        {"answers equal to the default",
         "",
         true,
         "  CON  \n\nKAVRBX.RBX extra\n",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX"},
         {-2, -2, -2, -2},
         in + out + rbx,
         {"PUNCH"}},
        {"no terminal: nothing asked",
         "",
         false,
         "ZZ\n",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX"},
         {-2, -2, -2, -2},
         "",
         {"PUNCH"}},
        {"one-letter abbreviation",
         "I=deck.dat",
         false,
         "",
         {"deck.dat", "CON", "PUNCH", "KAVRBX.RBX"},
         {-1, 0, 0, 0},
         generated("deck.dat"),
         {"PUNCH", "deck.dat"}},
        {"terminal asks only for the rest",
         "I=deck.dat",
         true,
         "\n\n",
         {"deck.dat", "CON", "PUNCH", "KAVRBX.RBX"},
         {-1, 0, 0, 0},
         generated("deck.dat") + out + rbx,
         {"PUNCH", "deck.dat"}},
        {"comma, several keywords, NOP opens nothing",
         "O=rpt.txt,P=pi.txt R=db.rbx",
         false,
         "",
         {"CON", "rpt.txt", "pi.txt", "db.rbx"},
         {0, -1, -1, -1},
         generated("rpt.txt") + generated("pi.txt"),
         {"pi.txt", "rpt.txt"}},
        {"blanks around =, lower-case keyword",
         "input = Deck.Dat",
         false,
         "",
         {"Deck.Dat", "CON", "PUNCH", "KAVRBX.RBX"},
         {-1, 0, 0, 0},
         generated("Deck.Dat"),
         {"Deck.Dat", "PUNCH"}},
        {"exact match wins over abbreviations",
         "I=a INPUT=b IN=c",
         false,
         "",
         {"b", "CON", "PUNCH", "KAVRBX.RBX"},
         {-1, 0, 0, 0},
         generated("b"),
         {"PUNCH", "b"}},
        {"last abbreviation wins",
         "I=a INP=c",
         false,
         "",
         {"c", "CON", "PUNCH", "KAVRBX.RBX"},
         {-1, 0, 0, 0},
         generated("c"),
         {"PUNCH", "c"}},
        {"quoted value keeps its blanks",
         "O=\"my report.txt\"",
         false,
         "",
         {"CON", "my report.txt", "PUNCH", "KAVRBX.RBX"},
         {0, -1, 0, 0},
         generated("my report.txt"),
         {"PUNCH", "my report.txt"}},
        {"value cut to the longest name",
         "O=" + longName,
         false,
         "",
         {"CON", longName.substr(0, 255), "PUNCH", "KAVRBX.RBX"},
         {0, -1, 0, 0},
         generated(longName.substr(0, 255)),
         {"PUNCH", longName.substr(0, 255)}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, because the file list is compared whole and a file left
        // by an earlier case would fail it. The session is declared after it and so is destroyed
        // first, before the directory goes.
        InTempDir work;
        ConsoleSession session(c.tail, c.typed, c.terminal);
        const Outcome outcome = callAll(session, kProgramCalls);
        EXPECT_EQ(outcome.names, c.names);
        EXPECT_EQ(outcome.statuses, c.statuses);
        // The units are closed before the console and the directory are compared, so nothing is
        // still being written to the files at that point.
        session.units.closeAll();
        EXPECT_EQ(session.out.str(), c.console);
        EXPECT_EQ(work.dir().files(), c.files);
    }
}

// The fifth call: J abbreviates JSON, no name is the default and nothing is
// asked or opened for it, also at a terminal after an empty command line.
TEST(Attach, ResultsFileCallTakesJOrNothing) {
    const std::string in = promptFor("INPUT", "CON");
    const std::string out = promptFor("OUTPUT", "CON");
    const std::string rbx = stringPromptFor("RBXFILE", "KAVRBX.RBX");
    // The fifth entry belongs to the results file. Its status follows the same rule as the others,
    // -1, 0 or -2, but its default is an empty name. Even run.json is neither announced nor
    // created. A JSON keyword alone is enough to turn the other defaults from -2 to 0.
    const std::vector<ProgramCase> cases = {
        {"J= names it",
         "I=deck.dat J=run.json",
         false,
         "",
         {"deck.dat", "CON", "PUNCH", "KAVRBX.RBX", "run.json"},
         {-1, 0, 0, 0, -1},
         generated("deck.dat"),
         {"PUNCH", "deck.dat"}},
        {"the whole keyword",
         "JSON=run.json",
         false,
         "",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX", "run.json"},
         {0, 0, 0, 0, -1},
         "",
         {"PUNCH"}},
        {"not given",
         "I=deck.dat",
         false,
         "",
         {"deck.dat", "CON", "PUNCH", "KAVRBX.RBX", ""},
         {-1, 0, 0, 0, 0},
         generated("deck.dat"),
         {"PUNCH", "deck.dat"}},
        {"empty line at a terminal: not asked",
         "",
         true,
         "\n\n\n",
         {"CON", "CON", "PUNCH", "KAVRBX.RBX", ""},
         {-2, -2, -2, -2, -2},
         in + out + rbx,
         {"PUNCH"}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        InTempDir work;
        ConsoleSession session(c.tail, c.typed, c.terminal);
        const Outcome outcome = callAll(session, testing::kAllProgramCalls);
        EXPECT_EQ(outcome.names, c.names);
        EXPECT_EQ(outcome.statuses, c.statuses);
        // ATTEND stops the program over a keyword that no call has claimed, so its return shows
        // that the fifth call claimed J or JSON.
        EXPECT_NO_THROW(ATTEND(session.state, session.units));
        session.units.closeAll();
        EXPECT_EQ(session.out.str(), c.console);
        EXPECT_EQ(work.dir().files(), c.files);
    }
}

// The last value of the call is the caller's length, 17, and q is the 17th letter. The file is
// created under the cut name too, so the name the caller gets and the file on disk agree.
TEST(Attach, NameIsCutToTheCallersLength) {
    InTempDir work;
    ConsoleSession session("OUT=abcdefghijklmnopqrstuvwxyz", "", false);
    const Outcome outcome = callAll(session, {{6, "OUTPUT", "STDOUT", "", 17}});
    EXPECT_EQ(outcome.names, std::vector<std::string>{"abcdefghijklmnopq"});
    EXPECT_EQ(work.dir().files(), std::vector<std::string>{"abcdefghijklmnopq"});
}

// With ? as the command line, each call adds its row to the table and returns -10. Nothing is
// asked, although there is a terminal, and not even PUNCH is created. The program goes on through
// its calls, and ATTEND ends it once the table is complete.
TEST(Attach, HelpTableListsEveryCallAndOpensNothing) {
    InTempDir work;
    ConsoleSession session("?", "", true);
    const Outcome outcome = callAll(session, testing::kAllProgramCalls);
    EXPECT_EQ(outcome.statuses, (std::vector<int16_t>{-10, -10, -10, -10, -10}));
    // The exception is caught by hand because its exit status and text are checked as well. Asking
    // for help is a normal end, so the status is 0.
    try {
        ATTEND(session.state, session.units);
        FAIL() << "ATTEND returned";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exitStatus(), 0);
        EXPECT_STREQ(stop.what(), "Stop - Program terminated.");
    }
    EXPECT_EQ(session.out.str(),
              testing::kHelpHeading + testing::kProgramRows + testing::kHelpFootnotes);
    EXPECT_TRUE(work.dir().files().empty());
}

TEST(Attach, HelpWithVersionTitleAndOtherRows) {
    InTempDir work;
    ConsoleSession session("??", "", true);
    // The title has to be set before the first call to ATTACH, since it is printed above the rows
    // that the calls write.
    ATTTIT(session.state, "TITLE OF THE TABLE");
    const Outcome outcome = callAll(
        session, {{100, "SCR", "SCRATCH5", "S=S", 17}, {-5, "SCRATCHES", "SCRATCH", "", 8}});
    EXPECT_EQ(outcome.statuses, (std::vector<int16_t>{-11, -11}));
    // SCRATCHES begins like SCR for three characters, so it needs four.
    EXPECT_EQ(session.out.str(),
              "TITLE OF THE TABLE\n" + testing::kVersionLine + testing::kHelpHeading + blanks(5) +
                  "100" + blanks(6) + "SCR" + blanks(14) + "S" + blanks(10) + "17" + blanks(5) +
                  "SCRATCH.005\n" + blanks(6) + "-5" + blanks(6) + "SCRATCHES" + blanks(8) +
                  "SCRA" + blanks(6) + "  8" + blanks(5) + "SCRATCH\n");
}

// The INPUT call claims one entry, the first exact match INPUT=b. I=a and the second INPUT=c are
// left over and are reported like the unknown XYZ, in command-line order. The reports go to the
// error stream and the exit status is 2, unlike the 0 after a help table.
TEST(Attend, ReportsEveryUnclaimedKeywordAndStops) {
    InTempDir work;
    ConsoleSession session("XYZ=1 I=a INPUT=b INPUT=c", "", false);
    callAll(session, kProgramCalls);
    try {
        ATTEND(session.state, session.units);
        FAIL() << "ATTEND returned";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exitStatus(), 2);
        EXPECT_STREQ(stop.what(), "Stop - Program terminated.");
    }
    EXPECT_EQ(session.out.str(), generated("b"));
    EXPECT_EQ(session.err.str(),
              " UNRECOGNIZED KEYWORD - XYZ\n"
              " UNRECOGNIZED KEYWORD - I\n"
              " UNRECOGNIZED KEYWORD - INPUT\n");
}

TEST(Attend, ReturnsWhenEveryKeywordWasClaimed) {
    InTempDir work;
    ConsoleSession session("I=a O=b", "", false);
    callAll(session, kProgramCalls);
    EXPECT_NO_THROW(ATTEND(session.state, session.units));
}

// IN is also an abbreviation of INPUT, so the earlier INPUT call takes IN=x, and the IN call finds
// nothing left to claim. The warning appears once and the calls still return names. OUT begins no
// earlier keyword and adds no warning.
TEST(Attach, WarnsTheProgrammerOfAKeywordThatBeginsAnEarlierOne) {
    InTempDir work;
    ConsoleSession session("IN=x", "", false);
    const Outcome outcome =
        callAll(session, {{0, "INPUT", "A", "NOP"}, {0, "IN", "B", "NOP"}, {0, "OUT", "C", "NOP"}});
    // The first call claims IN=x; the colliding one falls back to its default.
    EXPECT_EQ(outcome.names, (std::vector<std::string>{"x", "B", "C"}));
    EXPECT_EQ(session.out.str(),
              " ** WARNING TO PROGRAMMER **\n"
              " THIS VERSION OF ATTACH ALLOWS ABBREVIATION OF KEYWORDS. THERE\n"
              " COULD BE A COLLISION OF KEYWORDS AND ABBREVIATION OF KEYWORDS\n"
              " IN YOUR CALLS TO ATTACH.  EITHER CHANGE THE KEYWORD OR\n"
              " REARRANGE THE CALLS SO THAT THE SHORTER OF THE CONFLICTING\n"
              " KEYWORDS APPEAR EARLIER.\n");
}

// The command line alone gives 15 substitutions, K0 to K14. The two typed answers still reach the
// caller as names, but they are not added, so the size stays 15.
TEST(Attach, TypedAnswersNeverOverrunTheTable) {
    InTempDir work;
    std::string tail;
    for (int i = 0; i < 15; ++i) tail += "K" + std::to_string(i) + "=v ";
    ConsoleSession session(tail, "one\ntwo\n", true);
    const Outcome outcome =
        callAll(session, {{0, "FIRST", "A", "NOP,P=Y"}, {0, "SECOND", "B", "NOP,P=Y"}});
    EXPECT_EQ(outcome.names, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(session.state.substitutions.size(), 15);
}

// The faulty P option is ignored and its default holds, which is not to ask: no prompt appears,
// the typed line is not used and the name is DEF. NOP in the same option text is still accepted
// without a message.
TEST(Attach, BadOptionValueIsReportedAndTheDefaultUsed) {
    InTempDir work;
    ConsoleSession session("", "typed\n", true);
    const Outcome outcome = callAll(session, {{0, "NAME", "DEF", "NOP,P=Q"}});
    EXPECT_EQ(outcome.names, std::vector<std::string>{"DEF"});
    EXPECT_EQ(session.out.str(),
              " UNRECOGNIZED ARGUMENT: [P=Q] IN CALL TO ATTACH. DEFAULT USED.)\n");
}

// The digits after SCRATCH become an extension of at least three places: 5 gives 005 and 12 gives
// 012, while 1234 keeps its four digits. Without digits, or with a letter in their place, the name
// stays as it is. Trailing blanks do not hide STDOUT, but case matters: stdin is taken as an
// ordinary file name.
TEST(NormalisedDefault, ConsoleAndScratchNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"STDIN", "CON"},
        {"STDOUT  ", "CON"},
        {"SCRATCH5", "SCRATCH.005"},
        {"SCRATCH12", "SCRATCH.012"},
        {"SCRATCH1234", "SCRATCH.1234"},
        {"SCRATCH", "SCRATCH"},
        {"SCRATCHX", "SCRATCHX"},
        {"PUNCH", "PUNCH"},
        {"stdin", "stdin"},
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(normalisedDefault(given), shown) << given;
}

}  // namespace
}  // namespace kavri
