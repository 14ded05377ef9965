// ATTOPN in process: the dialogues for NEW and OLD files, appending with
// "+", and the messages of failed and generating opens.
#include "cmdline/attopn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/stop.h"
#include "console_session.h"
#include "expected_text.h"

namespace kavri {
namespace {

using testing::ConsoleSession;
using testing::generated;
using testing::InTempDir;

using Files = std::map<std::string, std::string>;

// Calls ATTOPN on real files in a temporary directory, with a console made of strings, and checks
// the exact console text, the returned name and status, any stop, whether the unit is open and
// what is on disk afterwards. open() makes a single call and gathers these results into an Opened,
// which the tests compare with texts built from the constants here. Typed answers are not echoed
// to the output stream, so an expected console text is just ATTOPN's own messages joined end to
// end. Units are closed before a file is read back.
const std::string kOverwrite = " [old.txt] ALREADY EXISTS...DO YOU WISH TO OVERWRITE IT? ";
const std::string kNewName = " ENTER NEW FILE NAME: ";
const std::string kNoAnswer = " NO ANSWER FOR KEY (END OF CONSOLE INPUT): FILE LEFT AS IT WAS\n";

// The report and the question after it. The question ends without a newline, so two missing names
// in a row are expected as missing(a) + missing(b).
std::string missing(const std::string& name) {
    return " OPEN STATUS IS OLD BUT FILE [" + name +
           "] DOES NOT EXIST\n\n ENTER ANOTHER FILE NAME: ";
}

// What a call leaves to look at, copied out because the session and its streams are gone when
// open() returns. stopStatus stays empty when ATTOPN returned normally.
struct Opened {
    std::string name;
    std::string console;
    std::string errors;  // what went to standard error
    int16_t status = 0;
    std::optional<int> stopStatus;  // set when the run was stopped
    bool unitOpen = false;
};

Opened open(const std::string& name, char statusLetter, char access, char form, bool prompt,
            bool isDefault, const std::string& typed) {
    // The typed answers reach ATTOPN through session.units. The empty tail and the terminal flag
    // go into session.state, which ATTOPN is not given, so promptAllowed and not that flag tells
    // it whether it may ask.
    ConsoleSession session("", typed, true);
    Opened result;
    result.name = name;
    try {
        ATTOPN(session.units,
               {.unit = 7,
                .keyword = "KEY",
                .statusLetter = statusLetter,
                .accessLetter = access,
                .recordLength = 512,
                .formLetter = form,
                .promptAllowed = prompt,
                .isDefault = isDefault},
               result.name, result.status);
    } catch (const ProgramStop& stop) {
        // A stop arrives as an exception. Catching it here lets the unit, the console and the
        // files be examined as the stop left them.
        result.stopStatus = stop.exitStatus();
    }
    // This must come before closeAll(), after which no unit would be found open.
    result.unitOpen = session.units.isOpen(7);
    session.units.closeAll();
    result.console = session.out.str();
    result.errors = session.err.str();
    return result;
}

// Comparing this map with the expected one catches a missing, an extra and a changed file in one
// check.
Files filesIn(const testing::TempDir& dir) {
    Files files;
    for (const std::string& name : dir.files()) files[name] = dir.read(name);
    return files;
}

// finalName is compared only when the run was not stopped, so a row with a stopStatus may leave it
// empty. after holds the whole directory, including the files the call must leave alone.
struct DialogueCase {
    const char* what;
    std::string name;
    char status;
    bool prompt, isDefault;
    std::string typed;
    std::string finalName;
    std::string console;
    std::optional<int> stopStatus;
    Files after;  // the directory starts with old.txt and there.txt
};

TEST(Attopn, NewAndOldDialogues) {
    const Files start = {{"old.txt", "kept\n"}, {"there.txt", "x\n"}};
    // Nothing is written to the unit, so a created file stays empty. The overwrite row expects
    // old.txt to hold "kept\n" still: answering Y and closing again does not empty the file.
    Files withFresh = start;
    withFresh["fresh.txt"] = "";
    const std::string unrecognized = " UNRECOGNIZED RESPONSE\n";
    // Example of a trace: typing "y", "maybe", "YES" gives the question, a refusal, the question,
    // a refusal and the question once more, and then YES is accepted. Where the input ends, the
    // question is left hanging on its line, so a newline comes before kNoAnswer and the run stops
    // with status 2.
    const std::vector<DialogueCase> cases = {
        {"new, exists: take another name",
         "old.txt",
         'N',
         true,
         false,
         "N\nfresh.txt\n",
         "fresh.txt",
         kOverwrite + kNewName + generated("fresh.txt"),
         {},
         withFresh},
        {"new, exists: overwrite",
         "old.txt",
         'N',
         true,
         false,
         "Y\n",
         "old.txt",
         kOverwrite,
         {},
         start},
        {"new, exists: only upper-case Y and N",
         "old.txt",
         'N',
         true,
         false,
         "y\nmaybe\nYES\n",
         "old.txt",
         kOverwrite + unrecognized + kOverwrite + unrecognized + kOverwrite,
         {},
         start},
        {"new, the other name exists too",
         "old.txt",
         'N',
         true,
         false,
         "N\nthere.txt\nN\nfresh.txt\n",
         "fresh.txt",
         kOverwrite + kNewName + " [there.txt] ALREADY EXISTS...DO YOU WISH TO OVERWRITE IT? " +
             kNewName + generated("fresh.txt"),
         {},
         withFresh},
        {"new, the default exists", "old.txt", 'N', true, true, "", "old.txt", "", {}, start},
        {"new, no prompting", "old.txt", 'N', false, false, "", "old.txt", "", {}, start},
        {"new, the console", "CON", 'N', true, false, "", "CON", "", {}, start},
        {"new, input ends at the question", "old.txt", 'N', true, false, "", "old.txt",
         kOverwrite + "\n" + kNoAnswer, 2, start},
        {"new, input ends at the new name", "old.txt", 'N', true, false, "N\n", "",
         kOverwrite + kNewName + "\n" + kNoAnswer, 2, start},
        {"old, missing: asked until one exists",
         "gone.txt",
         'O',
         true,
         false,
         "also-gone\nthere.txt\n",
         "there.txt",
         missing("gone.txt") + missing("also-gone"),
         {},
         start},
        {"old, missing: the console will do",
         "gone.txt",
         'O',
         true,
         false,
         "CON\n",
         "CON",
         missing("gone.txt"),
         {},
         start},
        {"old, input ends", "gone.txt", 'O', true, false, "", "",
         missing("gone.txt") + "\n" + kNoAnswer, 2, start},
        {"old, missing, no prompting: created",
         "gone.txt",
         'O',
         false,
         false,
         "",
         "gone.txt",
         generated("gone.txt"),
         {},
         [&] {
             // The lambda is called on the spot to build this row's directory: the starting files
             // plus an empty gone.txt.
             Files f = start;
             f["gone.txt"] = "";
             return f;
         }()},
        {"unknown, missing: created",
         "fresh.txt",
         'U',
         true,
         false,
         "",
         "fresh.txt",
         generated("fresh.txt"),
         {},
         withFresh},
        {"unknown, missing default: created quietly",
         "fresh.txt",
         'X',
         true,
         true,
         "",
         "fresh.txt",
         "",
         {},
         withFresh},
    };
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Plain names such as old.txt resolve against the working directory, so each row needs its
        // own; a file created by one row would change the dialogue of the next.
        InTempDir work;
        for (const auto& [name, content] : start) work.dir().write(name, content);
        const Opened result = open(c.name, c.status, 'S', 'F', c.prompt, c.isDefault, c.typed);
        EXPECT_EQ(result.console, c.console);
        EXPECT_EQ(result.stopStatus, c.stopStatus);
        // The unit is open exactly when the run was not stopped, and that holds for the console as
        // well as for files.
        EXPECT_EQ(result.unitOpen, !c.stopStatus.has_value());
        if (!c.stopStatus) {
            EXPECT_EQ(result.name, c.finalName);
        }
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(filesIn(work.dir()), c.after);
    }
}

// ATTOPN is called directly because open() closes the unit before it returns, and here a record
// has to be written in between. The name comes back without its "+", and appending to a file that
// exists and is no default prints nothing.
TEST(Attopn, PlusAppendsAfterTheLastRecord) {
    InTempDir work;
    work.dir().write("log.txt", "one\ntwo\n");
    ConsoleSession session("", "", true);
    std::string name = "+log.txt";
    int16_t status = 0;
    ATTOPN(session.units,
           {.unit = 8,
            .keyword = "PUNCH",
            .statusLetter = 'U',
            .accessLetter = 'S',
            .recordLength = 512,
            .formLetter = 'F',
            .promptAllowed = true,
            .isDefault = false},
           name, status);
    EXPECT_EQ(name, "log.txt");
    EXPECT_EQ(session.units.at(8).writeRecord("three"), 0);
    // Closing first makes sure the new record has reached the file before it is read.
    session.units.closeAll();
    EXPECT_EQ(work.dir().read("log.txt"), "one\ntwo\nthree\n");
    EXPECT_EQ(session.out.str(), "");
}

// Three of the four combinations of existing and default; the fourth, an existing file that is no
// default, is in the test above. Opening for append leaves the old content as it was.
TEST(Attopn, AppendMessages) {
    struct Case {
        const char* what;
        bool exists, isDefault;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"missing file is created", false, false, generated("log.txt")},
        {"missing default is created quietly", false, true, ""},
        {"existing default", true, true, " DATA WILL BE APPENDED TO THE DEFAULT FILE: log.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempDir work;
        if (c.exists) work.dir().write("log.txt", "old\n");
        const Opened result = open("+log.txt", 'U', 'S', 'F', true, c.isDefault, "");
        EXPECT_EQ(result.console, c.console);
        EXPECT_TRUE(result.unitOpen);
        EXPECT_EQ(work.dir().read("log.txt"), c.exists ? "old\n" : "");
    }
}

// The message gives the name without its "+", and the empty directory shows that the run stops
// before data.bin is created.
TEST(Attopn, AppendToDirectAccessStopsTheRun) {
    InTempDir work;
    const Opened result = open("+data.bin", 'U', 'D', 'F', true, false, "");
    EXPECT_EQ(result.console, " ERROR ** CANNOT APPEND TO A DIRECT ACCESS FILE: data.bin\n");
    EXPECT_EQ(result.stopStatus, 2);
    EXPECT_TRUE(work.dir().files().empty());
}

// A failed open does not stop the run: the system's error number comes back in status and the unit
// stays closed.
TEST(Attopn, FailedOpensAreReportedWithTheErrorNumber) {
    struct Case {
        const char* what;
        std::string name;
        char access, form;
        int16_t error;
    };
    const std::vector<Case> cases = {
        {"directory missing", "nodir/x.txt", 'S', 'F', 2},  // ENOENT
        {"direct access", "x.dat", 'D', 'F', 22},
        {"unformatted", "x.dat", 'S', 'U', 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempDir work;
        const Opened result = open(c.name, 'U', c.access, c.form, true, false, "");
        EXPECT_EQ(result.status, c.error);
        EXPECT_FALSE(result.unitOpen);
        // No "file generated" for a file that was not; the failure, with the
        // file and the reason, on standard error.
        EXPECT_EQ(result.console, "");
        // The number is right-justified in five columns: four blanks before 2, three before 22. An
        // error of three digits would need another case here.
        EXPECT_EQ(result.errors, " : ERROR: NUMBER " + std::string(c.error < 10 ? "    " : "   ") +
                                     std::to_string(c.error) +
                                     " WHILE TRYING TO OPEN UNIT   7\n : " + c.name + ": " +
                                     std::strerror(c.error) + "\n");
        EXPECT_TRUE(work.dir().files().empty());
    }
}

// The first 'S' is the status letter, the second the access letter. No scr.txt may appear in the
// directory, although a name was passed.
TEST(Attopn, ScratchHasNoNameAndNoMessage) {
    InTempDir work;
    const Opened result = open("scr.txt", 'S', 'S', 'F', true, false, "");
    EXPECT_TRUE(result.unitOpen);
    EXPECT_EQ(result.console, "");
    EXPECT_TRUE(work.dir().files().empty());
}

}  // namespace
}  // namespace kavri
