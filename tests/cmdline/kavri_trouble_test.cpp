// Runs that go wrong, run as a user would: build/kavri in a fresh directory
// with the example deck changed the way a user gets it wrong. Each case
// checks the exit status, standard error, the files left, and that no file
// that was there before the run was lost or changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kavri_process.h"

namespace kavri {
namespace {

using testing::ProcessResult;
using testing::runKavri;
using testing::RunSetting;
using testing::TempDir;

namespace fs = std::filesystem;

// Runs the built program on the example deck, as it stands or with a card changed, and checks how
// trouble is reported. Each row of the table gives a deck, the arguments and the surroundings of a
// run, and what must come of it: the status, all of standard error, the new files and perhaps a
// line of the report. The statuses fall into three groups: 0 for a run that finished, with or
// without warnings, 1 for a basin not computed or a run stopped on the way, and 2 for a run
// refused before it created anything. The directory is compared before and after every run, so
// damage to a file that was there shows up in any row.
std::string exampleDeck() {
    std::ifstream in(fs::path(KAVRI_SOURCE_DIR) / "examples" / "first.dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example deck with one card (the line starting with from) replaced.
std::string withCard(const std::string& from, const std::string& to) {
    std::string deck = exampleDeck();
    // The newline ties the match to the start of a line, so "BS" inside another card is not taken.
    // The deck's first line cannot be found this way, and of several matching cards only the first
    // is replaced.
    const std::size_t at = deck.find("\n" + from);
    // This text then serves as the deck, so the row fails and the missing card is named in
    // deck.dat.
    if (at == std::string::npos) return "no card " + from;
    const std::size_t end = deck.find('\n', at + 1);
    // The newlines on both sides stay, so to needs none at its ends but may hold one inside to add
    // a card. "SA ...\nHO 90" keeps SA as card 12 and makes HO card 13, the numbers the warnings
    // show.
    deck.replace(at + 1, end - at - 1, to);
    return deck;
}

const std::vector<std::string> kFiles = {"report.txt", "punch.txt", "storms.rbx"};
// The database is given as storms.rbx, but the rows expect a file STORMS.RBX: the last part of its
// path is turned to upper case. In nodir/x.rbx, likewise, only x.rbx changes.
const std::vector<std::string> kAssigned = {"I=deck.dat", "O=report.txt", "P=punch.txt",
                                            "R=storms.rbx"};
// The example deck holds a single basin, hence 1 of 1. Rows add the number and kind of errors and
// the report's name.
const std::string kNotComputed = "kavri: 1 of 1 basin not computed (";

// Rows are filled in by position, so reaching a later field means writing {} for those between. A
// row that stops after err expects no new files at all, which is how the refused runs are checked.
struct Case {
    const char* what;
    std::string deck;
    std::vector<std::string> arguments = kAssigned;
    int exitStatus = 0;
    std::string err;                            // all of standard error
    std::vector<std::string> created = {};      // files the run left besides the deck and tables
    std::optional<std::string> reportHas = {};  // a line the report holds
    RunSetting setting = {};
    bool tables = true;                                // KAVRIT.DAT in the directory
    std::map<std::string, std::string> existing = {};  // more files there before the run
};

// The first record of a database file of another library version.
std::string otherVersionFile() {
    // The length of 512 must not change, and both replacements below put four characters in place
    // of four, so the later offsets stay right.
    std::string record(512, '\0');
    record.replace(0, 4, "ZRBX");
    // The version that the expected message quotes back as "The File Specified is Version 5-FO".
    record.replace(16, 4, "5-FO");
    record[20] = 1;  // a file size: not a layout cut short
    return record;
}

// Blanks after a number count as zeros. '2     ' is read as 200000, '700  ' as 70000, which also
// exceeds the largest isohyet's 60000 and so brings a second warning, and '90   ' as 90000, which
// is outside 0 to 360 as well. "HO 90" is shorter than its field, and the missing columns count as
// blanks too. With a decimal point, as in "400.", only the range is complained about.
const std::vector<Case>& cases() {
    // The row with fewer HP areas looks up "HP20000." in the unchanged deck and inserts "**" at
    // that position in the changed one. This fits only while the new BS card is as long as the one
    // it replaces. On /dev/full every write fails with error 28. A report there stops the run
    // before anything is stored, so only punch.txt is left, whereas the punch fails at the flush,
    // when STORMS.RBX has been written.
    static const std::vector<Case> table = {
        // The example itself: nothing on standard error, status 0.
        {"the example deck",
         exampleDeck(),
         kAssigned,
         0,
         "",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        // Fields whose blanks read as zeros, values outside their meaning:
        // warnings, the value read as it stands.
        {"left-justified scale",
         withCard("BS", "BS2     "),
         kAssigned,
         0,
         "kavri: warning: BS card 3, field 1 '2     ' is not right-justified and has no decimal "
         "point: read as 200000.\n",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        {"left-justified storm area",
         withCard("SA", "SA 700     0.0      3."),
         kAssigned,
         0,
         "kavri: warning: SA card 12, field 1 '700  ' is not right-justified and has no decimal "
         "point: read as 70000.\n"
         "kavri: warning: SA card 12, storm area 70000 is above the largest isohyet's 60000 "
         "square miles.\n",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        {"left-justified preferred orientation",
         withCard("SA", "SA   0.0     0.0      3.\nHO 90"),
         kAssigned,
         0,
         "kavri: warning: HO card 13, field 1 '90   ' is not right-justified and has no "
         "decimal point: read as 90000.\n"
         "kavri: warning: HO card 13, orientation 90000 is outside 0 to 360 degrees.\n",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        {"preferred orientation outside 0-360",
         withCard("SA", "SA   0.0     0.0      3.\nHO  400."),
         kAssigned,
         0,
         "kavri: warning: HO card 13, orientation 400 is outside 0 to 360 degrees.\n",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        {"scale not above 0, fewer HP areas",
         withCard("BS", "BS  -1.0").replace(exampleDeck().find("HP20000."), 0, "**"),
         kAssigned,
         0,
         "kavri: warning: BS card 3, scale -1 is not above 0: read as 1.\n"
         "kavri: warning: basin CREEK: 5 HP cards, fewer than the 6 standard areas.\n",
         {"STORMS.RBX", "punch.txt", "report.txt"}},
        // Basins not computed: status 1 and the summary.
        {"every basin with an input error",
         withCard("BS", "BS   1.0\nBA    0."),
         kAssigned,
         1,
         kNotComputed + "1 input error); see report.txt\n",
         {"punch.txt", "report.txt"},
         " *** KAVRI ERROR 6 --- BA CARD NO.   4"},
        {"multiplier overflows: nothing punched or stored",
         withCard("ST", "ST  60.0    0.30      7.    1E38"),
         kAssigned,
         1,
         kNotComputed + "1 calculation error); see report.txt\n",
         {"punch.txt", "report.txt"},
         " *** KAVRI ERROR 23 --- A DEPTH, AVERAGE OR HYETOGRAPH VALUE IS NOT A FINITE NUMBER."},
        {"scale overflows",
         withCard("BS", "BS 1.E30"),
         kAssigned,
         1,
         kNotComputed + "1 calculation error); see report.txt\n",
         {"punch.txt", "report.txt"},
         " NOTHING IS PUNCHED OR STORED FOR THIS BASIN."},
        {"ZW D part in ISO form",
         withCard("ZW", "ZW  A=EXAMPLE RIVER,D=2024-03-15"),
         kAssigned,
         1,
         kNotComputed + "1 input error); see report.txt\n",
         {"punch.txt", "report.txt"},
         " D PART 2024-03-15 IS NOT A START DATE SUCH AS 15MAR2024"},
        {"ZW parts too long for a pathname",
         withCard("ZW", "ZW  A=AAAAAAAAAAAAAAAA,C=CCCCCCCCCCCC,F=FFFFFFFFFFFFFFFFFFFFFFFF"),
         kAssigned,
         1,
         kNotComputed + "1 input error); see report.txt\n",
         {"punch.txt", "report.txt"},
         " PARTS A TO F MAKE A PATHNAME OF  81 CHARACTERS; THE DATABASE TAKES AT MOST 80"},
        // Outputs that cannot be written: status 1, the file and the reason.
        {"report on a full disk",
         exampleDeck(),
         {"I=deck.dat", "O=/dev/full", "P=punch.txt", "R=storms.rbx"},
         1,
         "I/O ERROR 28 WRITING UNIT 6 (/dev/full): No space left on device\n"
         "kavri: run stopped; see /dev/full\n",
         {"punch.txt"}},
        {"punch on a full disk",
         exampleDeck(),
         {"I=deck.dat", "O=report.txt", "P=/dev/full", "R=storms.rbx"},
         1,
         "I/O ERROR 28 FLUSHING UNIT 8 (/dev/full): No space left on device\n"
         "kavri: run stopped; see report.txt\n",
         {"STORMS.RBX", "report.txt"}},
        {"report to standard output on a full disk",
         exampleDeck(),
         {"I=deck.dat", "P=punch.txt", "R=storms.rbx"},
         1,
         "I/O ERROR 28 WRITING UNIT 6 (CON, STANDARD OUTPUT): No space left on device\n"
         "kavri: run stopped\n",
         {"punch.txt"},
         {},
         {{}, "/dev/full"}},
        {"database file in a missing directory",
         exampleDeck(),
         {"I=deck.dat", "P=punch.txt", "R=nodir/x.rbx"},
         1,
         "KAVRI STOPPED: DATABASE FILE nodir/X.RBX CANNOT BE USED (ZOPEN STATUS 3): a folder on "
         "its path does not exist\n"
         "kavri: run stopped; 1 of 1 basin not computed\n",
         {"punch.txt"}},
        {"database file of another version: the library's fatal lines copied",
         exampleDeck(),
         kAssigned,
         1,
         " ***** RBX: Incompatiable RBX Software Versions *****\n"
         " The File Specified is Version 5-FO\n"
         " This Software is Version 6-FO\n"
         " These Versions are Incompatiable - Please Update Your RBX File, or this Program\n"
         " Error Code  300,  occuring in subroutine ZOPEN \n"
         " ***** PROGRAM CALLED ABORT *****\n"
         "kavri: run stopped; 1 of 1 basin not computed; see report.txt\n",
         {"punch.txt", "report.txt"},
         {},
         {},
         true,
         {{"STORMS.RBX", otherVersionFile()}}},
        // Files: refused before anything is created, status 2.
        {"deck that does not exist",
         exampleDeck(),
         {"I=typo.dat", "O=report.txt"},
         2,
         "kavri: the deck typo.dat (INPUT) does not exist; nothing was opened or created\n"},
        {"file name without its keyword",
         exampleDeck(),
         {"deck.dat"},
         2,
         "kavri: 'deck.dat' is not KEYWORD=value; did you mean INPUT=deck.dat?\n"},
        {"report name without its keyword",
         exampleDeck(),
         {"I=deck.dat", "report.txt"},
         2,
         "kavri: 'report.txt' is not KEYWORD=value; did you mean OUTPUT=report.txt?\n"},
        {"punch over the deck",
         exampleDeck(),
         {"I=deck.dat", "O=report.txt", "P=deck.dat"},
         2,
         "kavri: PUNCH=deck.dat is the deck (INPUT=deck.dat); refused, nothing was written\n"},
        {"report over the deck through a link",
         exampleDeck(),
         {"I=deck.dat", "O=link.dat"},
         2,
         "kavri: OUTPUT=link.dat is the deck (INPUT=deck.dat); refused, nothing was written\n"},
        {"punch over the tables",
         exampleDeck(),
         {"I=deck.dat", "O=report.txt", "P=KAVRIT.DAT"},
         2,
         "kavri: PUNCH=KAVRIT.DAT is the table file KAVRIT.DAT; refused, nothing was written\n"},
        {"database file over the deck, by another case",
         exampleDeck(),
         {"I=deck.dat", "O=report.txt", "R=DECK.DAT"},
         2,
         "kavri: RBXFILE=deck.dat is the deck (INPUT=deck.dat); refused, nothing was written\n"},
        {"punch into the report",
         exampleDeck(),
         {"I=deck.dat", "O=out.txt", "P=./out.txt"},
         2,
         "kavri: PUNCH=./out.txt is the file of OUTPUT=out.txt; refused, nothing was written\n"},
        {"tables named by KAVRI_TABLES",
         exampleDeck(),
         kAssigned,
         0,
         "",
         {"STORMS.RBX", "punch.txt", "report.txt"},
         {},
         {{{"KAVRI_TABLES", "tables.dat"}}, ""},
         false},
        // The listing off: later mode cards still print their lines.
        {"mode lines with the listing off",
         "*N\n" + withCard("PL", "*FREE\nPL 3"),
         kAssigned,
         0,
         "",
         {"STORMS.RBX", "punch.txt", "report.txt"},
         " *** FREE ***"},
    };
    // The refusals compare files, not just spellings: link.dat leads to the deck, DECK.DAT differs
    // from it only in case, and ./out.txt is the same file as out.txt although neither exists
    // before the run.
    return table;
}

// Taken before and after the run. The map is ordered by name, which also fixes the order of the
// created files.
std::map<std::string, std::string> contents(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.files()) files[name] = dir.read(name);
    return files;
}

TEST(KavriTrouble, StatusStandardErrorAndFiles) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("deck.dat", c.deck);
        // The target is relative, so the link leads to the deck in the same directory. Every row
        // has the link, and the row that writes the report to link.dat depends on it.
        fs::create_symlink("deck.dat", dir.path() / "link.dat");
        if (c.tables) {
            testing::installTables(dir.path());
        } else {
            testing::installTables(dir.path());
            // After the rename no KAVRIT.DAT is left, so the run can succeed only by following
            // KAVRI_TABLES to tables.dat.
            fs::rename(dir.path() / "KAVRIT.DAT", dir.path() / "tables.dat");
        }
        for (const auto& [name, text] : c.existing) dir.write(name, text);
        // The snapshot comes after all preparation, so the deck, the link, the tables and the
        // row's own files count as being there before.
        const auto before = contents(dir);
        const ProcessResult result = runKavri(dir.path(), c.arguments, "", c.setting);

        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
        EXPECT_EQ(result.err, c.err);
        // Checked for status 0 only; a stopped run may have its standard output on /dev/full,
        // where nothing can be read back.
        if (c.exitStatus == 0) {
            EXPECT_NE(result.out.find("NORMAL END OF KAVRI\n"), std::string::npos);
        }

        // Nothing that was there is lost or changed; only the outputs are new.
        const auto after = contents(dir);
        std::vector<std::string> created;
        for (const auto& [name, text] : before) {
            // ASSERT and not EXPECT, because at() below would throw for a file that is gone. It
            // ends the whole test, so the rows after this one do not run.
            ASSERT_TRUE(after.count(name)) << name << " was removed";
            EXPECT_EQ(after.at(name), text) << name << " was changed";
        }
        for (const auto& [name, text] : after) {
            if (!before.count(name)) created.push_back(name);
        }
        // created follows the map's order, in which upper case comes first, so a row must list
        // STORMS.RBX before punch.txt.
        EXPECT_EQ(created, c.created);
        if (c.reportHas) {
            // The newlines on both sides ask for a whole line, leading blanks included. For the BA
            // error the line says card 4, because the row puts its BA card right after BS, which
            // is card 3.
            EXPECT_NE(dir.read("report.txt").find("\n" + *c.reportHas + "\n"), std::string::npos)
                << dir.read("report.txt");
        }
        // A basin with an error reaches neither the punch nor the store.
        if (c.exitStatus == 1 && c.reportHas) {
            // reportHas picks out the rows in which a basin was rejected, not those in which an
            // output failed. That nothing was stored is already shown by created, which has no
            // STORMS.RBX in these rows.
            EXPECT_EQ(dir.read("punch.txt").find("PI"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kavri
