// The command line of the real program: each case runs build/kavri in a
// fresh directory, with standard input from a pipe or, where prompts are
// wanted, from a pseudo-terminal.
#include "kavri_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "expected_text.h"

namespace kavri {
namespace {

using testing::generated;
using testing::kHelpFootnotes;
using testing::kHelpHeading;
using testing::kProgramRows;
using testing::kStopLine;
using testing::kVersionLine;
using testing::ProcessResult;
using testing::promptFor;
using testing::runKavri;
using testing::Stdin;
using testing::stringPromptFor;
using testing::TempDir;

// Runs the built program once for each row of a table and compares its exit status, standard
// error, standard output and the files it created with what the row expects. Every run gets a
// fresh directory with an empty deck and an earlier report, and the table file where the row asks
// for it. The directory is listed after these are written and again after the run, and the
// difference is what the run created. A last test, outside the table, covers a missing table file.
const std::string kNormalEnd = "NORMAL END OF KAVRI\n";
// Help ends with the stop line on standard output. When a keyword is refused, the same line goes
// to standard error instead.
const std::string kHelp = kHelpHeading + kProgramRows + kHelpFootnotes + kStopLine;
const std::string kAskInput = promptFor("INPUT", "CON");
const std::string kAskOutput = promptFor("OUTPUT", "CON");
// RBXFILE is asked for as a character string, not as a filename, because its value is handed back
// and not opened by the keyword routine.
const std::string kAskRbx = stringPromptFor("RBXFILE", "KAVRBX.RBX");
// Longer than the 255 characters a name may have, so that the cut can be seen.
const std::string kLongName(300, 'n');

// How much of standard output is known: all of it, or (where the report
// goes to the console too) how it starts, with the normal end after it.
enum class Known { All, Start };

// err comes last and has a default, so a row that expects nothing on standard error can leave it
// out. created must be in the order of TempDir::files(), where upper case sorts before lower:
// PUNCH before rpt.txt.
struct Case {
    const char* what;
    std::vector<std::string> arguments;
    Stdin stdinKind;
    std::string input;
    bool tables;  // a KAVRIT.DAT lies in the directory
    int exitStatus;
    std::string out;
    Known known;
    std::vector<std::string> created;  // files the run created, sorted
    std::string err = {};              // standard error, all of it
};

// Gives K0=v to K15=v. None of these is a keyword, yet the row expects only the message about
// their number and no UNRECOGNIZED KEYWORD lines, so the count is judged first.
std::vector<std::string> sixteenSubstitutions() {
    std::vector<std::string> arguments;
    for (int i = 0; i < 16; ++i) arguments.push_back("K" + std::to_string(i) + "=v");
    return arguments;
}

// Rows with tables false show that help and refused keywords need no table file. At a terminal
// three names are asked for, INPUT, OUTPUT and RBXFILE, hence the three newlines in the input;
// PUNCH is never asked for. A PUNCH file in created without a message in out is the default being
// created quietly, while a file named by the user is announced by generated().
const std::vector<Case>& cases() {
    // Terminal echo is off, so an answer leaves no trace in out and the next text follows the
    // prompt directly. In the row where input ends at the prompt, the extra "\n" is therefore
    // printed by the program. The row with 4100 letters p checks that a long command line loses no
    // earlier assignment: the report is still rpt.txt, and the punch name is cut to 255.
    // Known::Start is used where the report itself goes to standard output.
    static const std::vector<Case> table = {
        // Help and refusals are answered before any file is needed.
        {"? in an empty directory", {"?"}, Stdin::Pipe, "", false, 0, kHelp, Known::All, {}},
        {"?? adds the version",
         {"??"},
         Stdin::Pipe,
         "",
         false,
         0,
         kVersionLine + kHelp,
         Known::All,
         {}},
        {"--help", {"--help"}, Stdin::Pipe, "", false, 0, kHelp, Known::All, {}},
        {"-h", {"-h"}, Stdin::Pipe, "", false, 0, kHelp, Known::All, {}},
        {"--version: the program's version, then the keyword routine's",
         {"--version"},
         Stdin::Pipe,
         "",
         false,
         0,
         std::string("kavri ") + KAVRI_VERSION + "\n" + kVersionLine,
         Known::All,
         {}},
        {"? at a terminal asks nothing",
         {"?"},
         Stdin::Terminal,
         "",
         false,
         0,
         kHelp,
         Known::All,
         {}},
        // Refusals go to standard error and create nothing.
        {"unclaimed keyword",
         {"XYZ=1"},
         Stdin::Pipe,
         "",
         false,
         2,
         "",
         Known::All,
         {},
         " UNRECOGNIZED KEYWORD - XYZ\n" + kStopLine},
        {"misspelled keywords get the nearest keyword",
         {"INPT=deck.dat", "OUPTUT=r.txt", "JSN=r.json"},
         Stdin::Pipe,
         "",
         false,
         2,
         "",
         Known::All,
         {},
         " UNRECOGNIZED KEYWORD - INPT\nkavri: INPT: did you mean INPUT?\n"
         " UNRECOGNIZED KEYWORD - OUPTUT\nkavri: OUPTUT: did you mean OUTPUT?\n"
         " UNRECOGNIZED KEYWORD - JSN\nkavri: JSN: did you mean JSON?\n" +
             kStopLine},
        {"unclaimed keyword at a terminal, after the prompts",
         {"XYZ=1"},
         Stdin::Terminal,
         "\n\n\n",
         false,
         2,
         kAskInput + kAskOutput + kAskRbx,
         Known::All,
         {},
         " UNRECOGNIZED KEYWORD - XYZ\n" + kStopLine},
        {"sixteen substitutions",
         sixteenSubstitutions(),
         Stdin::Pipe,
         "",
         false,
         2,
         "",
         Known::All,
         {},
         "TO MANY FILE SUBSTITUTIONS ON COMMAND LINE\n"},
        // Runs that bind files. The files are opened once every name is
        // known and the tables are read, so their messages follow the prompts.
        {"input and report bound, nothing asked",
         {"I=deck.dat", "O=rpt.txt"},
         Stdin::Pipe,
         "",
         true,
         0,
         generated("rpt.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "rpt.txt"}},
        {"input and report bound at a terminal: RBXFILE asked",
         {"I=deck.dat", "O=rpt.txt"},
         Stdin::Terminal,
         "\n",
         true,
         0,
         kAskRbx + generated("rpt.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "rpt.txt"}},
        {"typed database name is returned, not opened",
         {"I=deck.dat", "O=rpt.txt"},
         Stdin::Terminal,
         "my.rbx\n",
         true,
         0,
         kAskRbx + generated("rpt.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "rpt.txt"}},
        {"end of input at a prompt takes the default",
         {"I=deck.dat", "O=rpt.txt"},
         Stdin::Terminal,
         "",
         true,
         0,
         kAskRbx + "\n" + generated("rpt.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "rpt.txt"}},
        {"no arguments at a terminal: three prompts, Enter for each",
         {},
         Stdin::Terminal,
         "\n\n\n",
         true,
         0,
         kAskInput + kAskOutput + kAskRbx,
         Known::Start,
         {"PUNCH"}},
        {"no arguments, deck piped in: nothing asked",
         {},
         Stdin::Pipe,
         "",
         true,
         0,
         "",
         Known::Start,
         {"PUNCH"}},
        {"comma between assignments",
         {"OUTPUT=RPT.TXT,PUNCH=PI.TXT"},
         Stdin::Pipe,
         "",
         true,
         0,
         generated("RPT.TXT") + generated("PI.TXT") + kNormalEnd,
         Known::All,
         {"PI.TXT", "RPT.TXT"}},
        {"blanks around =",
         {"INPUT", "=", "deck.dat", "O=rpt.txt"},
         Stdin::Pipe,
         "",
         true,
         0,
         generated("rpt.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "rpt.txt"}},
        {"missing input file is refused",
         {"I=new.dat", "O=rpt.txt"},
         Stdin::Pipe,
         "",
         true,
         2,
         "",
         Known::All,
         {},
         "kavri: the deck new.dat (INPUT) does not exist; nothing was opened or created\n"},
        {"name with a blank",
         {"I=deck.dat", "O=my report.txt"},
         Stdin::Pipe,
         "",
         true,
         0,
         generated("my report.txt") + kNormalEnd,
         Known::All,
         {"PUNCH", "my report.txt"}},
        {"name cut to 255 characters",
         {"I=deck.dat", "O=" + kLongName},
         Stdin::Pipe,
         "",
         true,
         0,
         generated(kLongName.substr(0, 255)) + kNormalEnd,
         Known::All,
         {"PUNCH", kLongName.substr(0, 255)}},
        {"command line past 4096 characters",
         {"I=deck.dat", "O=rpt.txt", "P=" + std::string(4100, 'p')},
         Stdin::Pipe,
         "",
         true,
         0,
         generated("rpt.txt") + generated(std::string(255, 'p')) + kNormalEnd,
         Known::All,
         {std::string(255, 'p'), "rpt.txt"}},
        {"report appended with +",
         {"I=deck.dat", "O=+log.txt"},
         Stdin::Pipe,
         "",
         true,
         0,
         kNormalEnd,
         Known::All,
         {"PUNCH"}},
    };
    // The table is static, so the reference stays valid, and it is built once, on the first call.
    return table;
}

// A text shorter than start compares unequal, so no size check is needed here.
bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The size check must come first: for a shorter text the subtraction would wrap around and
// compare() would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(KavriCommandLine, EdgeCasesAgainstTheProgram) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Without this the directory has no KAVRIT.DAT, and a run that tried to read the tables
        // would fail instead of giving the expected answer.
        if (c.tables) testing::installTables(dir.path());
        // An empty deck, and a report of an earlier run for the append case.
        dir.write("deck.dat", "");
        dir.write("log.txt", "EARLIER REPORT\n");
        // Taken after the deck, the old report and the tables are written, so that none of them
        // counts as created by the run.
        const std::vector<std::string> before = dir.files();
        const ProcessResult result = runKavri(dir.path(), c.arguments, c.input, c.stdinKind);

        // Both streams are printed on a mismatch, since the reason for a wrong status may be on
        // either.
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.out << result.err;
        EXPECT_EQ(result.err, c.err);
        if (c.known == Known::All) {
            EXPECT_EQ(result.out, c.out);
        } else {
            // The report between these two ends is not compared; the start still fixes the prompts
            // and their order.
            EXPECT_TRUE(startsWith(result.out, c.out)) << result.out;
            EXPECT_TRUE(endsWith(result.out, kNormalEnd)) << result.out;
        }
        // Whatever the run did, a pipe was never asked anything.
        if (c.stdinKind == Stdin::Pipe) {
            // Both kinds of prompt begin with " ENTER ", so one search covers them. For rows with
            // Known::Start this is the only check that a prompt did not slip into the middle of
            // the output.
            EXPECT_EQ(result.out.find(" ENTER "), std::string::npos) << result.out;
        }

        std::vector<std::string> created;
        // set_difference needs both lists sorted the same way, which files() provides. The result
        // is sorted too, so it can be compared directly.
        std::ranges::set_difference(dir.files(), before, std::back_inserter(created));
        EXPECT_EQ(created, c.created);
        // Only the start is compared because the "+log.txt" row adds a report after it. In the
        // other rows it shows that the old report was not overwritten.
        EXPECT_TRUE(startsWith(dir.read("log.txt"), "EARLIER REPORT\n"));
    }
}

// No tables are installed here. Standard output must be empty: not even the "FILE GENERATED" line
// for rpt.txt may appear, as the report is opened only after the tables are read.
TEST(KavriCommandLine, MissingTableFileIsNamedWithWhereAndWhatToDo) {
    TempDir dir;
    const ProcessResult result = runKavri(dir.path(), {"O=rpt.txt"}, "", Stdin::Pipe);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    // The message shows the path with symbolic links resolved. The temporary directory may itself
    // lie behind a link, so the expected path is resolved in the same way.
    const std::string looked = (std::filesystem::canonical(dir.path()) / "KAVRIT.DAT").string();
    EXPECT_EQ(result.err,
              "CANNOT OPEN GENERALIZED-TABLE FILE KAVRIT.DAT ON UNIT 52: No such file or "
              "directory\n LOOKED FOR " +
                  looked +
                  "\n PUT THE GENERALIZED TABLES THERE AS KAVRIT.DAT, OR NAME THEIR FILE IN THE "
                  "ENVIRONMENT VARIABLE KAVRI_TABLES\n");
    // Neither the report nor the punch file is created before the tables are read.
    EXPECT_TRUE(dir.files().empty());
}

}  // namespace
}  // namespace kavri
