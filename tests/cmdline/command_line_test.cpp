// Splitting the command tail into a help request or substitutions, and
// joining the program's arguments into that tail.
#include "cmdline/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/attach_status.h"
#include "cmdline/command_tail.h"
#include "cmdline/stray_word.h"
#include "common/stop.h"

namespace kavri {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the table in its own order, so comparing the result with a list checks the order of the
// substitutions as well as their contents.
Pairs entriesOf(const SubstitutionTable& table) {
    Pairs out;
    for (int i = 0; i < table.size(); ++i)
        out.emplace_back(table.entry(i).keyword, table.entry(i).value);
    return out;
}

// When the status is one of the help values or the empty one, the entries expected are none.
struct TailCase {
    const char* tail;
    int16_t status;
    Pairs entries;
};

TEST(ReadCommandLine, StatusAndSubstitutions) {
    const std::vector<TailCase> cases = {
        {"", kStatusEmptyCommandLine, {}},
        {"  , ,  ", kStatusEmptyCommandLine, {}},
        {"?", kStatusHelp, {}},
        {"?X I=A", kStatusHelp, {}},
        {"???", kStatusHelp, {}},
        {"??", kStatusHelpWithVersion, {}},
        {"  ?? O=X", kStatusHelpWithVersion, {}},
        {"--help", kStatusHelp, {}},
        {"-h", kStatusHelp, {}},
        {"--version", kStatusHelpWithVersion, {}},
        {"I=X ?", kStatusDefaultUsed, {{"I", "X"}}},
        {"I=DECK.DAT", kStatusDefaultUsed, {{"I", "DECK.DAT"}}},
        {"OUTPUT=RPT.TXT,PUNCH=PI.TXT",
         kStatusDefaultUsed,
         {{"OUTPUT", "RPT.TXT"}, {"PUNCH", "PI.TXT"}}},
        {"INPUT = DECK.DAT", kStatusDefaultUsed, {{"INPUT", "DECK.DAT"}}},
        {"inp=deck.dat", kStatusDefaultUsed, {{"INP", "deck.dat"}}},
        {"O=\"my report.txt\" I=x", kStatusDefaultUsed, {{"O", "my report.txt"}, {"I", "x"}}},
        {"O='a, b=c',P=d", kStatusDefaultUsed, {{"O", "a, b=c"}, {"P", "d"}}},
        {"O=\"open to the end", kStatusDefaultUsed, {{"O", "open to the end"}}},
        // Every "=" outside quotes is a substitution of its own.
        {"O=a=b", kStatusDefaultUsed, {{"O", "a=b"}, {"A", "b"}}},
        {"I= O=x", kStatusDefaultUsed, {{"I", "O=x"}, {"O", "x"}}},
        {"I=", kStatusDefaultUsed, {{"I", ""}}},
        {"=x", kStatusDefaultUsed, {{"", "x"}}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567=v",
         kStatusDefaultUsed,
         {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "v"}}},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.tail);
        // Starts empty for each tail, so entries can come only from the call being checked.
        SubstitutionTable table;
        EXPECT_EQ(readCommandLine(c.tail, table), c.status);
        EXPECT_EQ(entriesOf(table), c.entries);
    }
}

// A word that is no assignment is a file name without its keyword: refused
// before anything else happens.
TEST(ReadCommandLine, WordsOutsideAssignmentsAreRefused) {
    // A blank or comma outside quotes ends a value, so in "O=x,y" the value is "x" and "y" is left
    // as a stray word. After a quoted value the closing quote ends it, and "c" is stray.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DECK.DAT", "DECK.DAT"},
        {"I=a.dat deck.dat", "deck.dat"},
        {"O=x,y", "y"},
        {"O=\"a b\" c", "c"},
    };
    for (const auto& [tail, word] : cases) {
        SCOPED_TRACE(tail);
        SubstitutionTable table;
        try {
            readCommandLine(tail, table);
            // Reached only when no exception came. FAIL returns from the test function, so the
            // remaining cases are then not run.
            FAIL() << "no refusal";
        } catch (const StrayWord& stop) {
            EXPECT_EQ(stop.exitStatus(), 2);
            EXPECT_EQ(stop.word(), word);
            EXPECT_EQ(std::string(stop.what()), "kavri: '" + word + "' is not KEYWORD=value");
        }
    }
}

// The 300-character value is cut to its first 255 without a stop, and the 45 characters cut off
// are not taken for a stray word.
TEST(ReadCommandLine, ValuesAreKeptToTheLongestNameAccepted) {
    const std::string name(300, 'n');
    SubstitutionTable table;
    readCommandLine("O=" + name, table);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.entry(0).value, name.substr(0, 255));
}

// Checks both sides of the limit: K0 to K14 fill the table, and one more assignment stops the run
// instead of being dropped.
TEST(ReadCommandLine, FifteenSubstitutionsFitSixteenStopTheRun) {
    std::string tail;
    // The blank after each assignment also separates the last one from the "LAST=v" added further
    // down.
    for (int i = 0; i < 15; ++i) tail += "K" + std::to_string(i) + "=v ";
    SubstitutionTable table;
    EXPECT_EQ(readCommandLine(tail, table), kStatusDefaultUsed);
    EXPECT_EQ(table.size(), 15);

    SubstitutionTable full;
    try {
        readCommandLine(tail + "LAST=v", full);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_STREQ(stop.what(), "TO MANY FILE SUBSTITUTIONS ON COMMAND LINE");
        EXPECT_EQ(stop.exitStatus(), 2);
    }
}

TEST(JoinCommandTail, QuotesValuesTheReaderWouldSplit) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string tail;
    };
    // Quotes go round the value only, after "=" and any blanks, so the keyword stays readable. A
    // value holding double quotes is put in single ones; one holding both kinds is passed on
    // unquoted, since neither kind could enclose it. "RPT.TXT,PUNCH=PI.TXT" stays bare so that the
    // comma still separates two assignments.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"I=deck.dat", "O=rpt.txt"}, "I=deck.dat O=rpt.txt"},
        {{"INPUT", "=", "DECK.DAT"}, "INPUT = DECK.DAT"},
        {{"O=my report.txt"}, "O=\"my report.txt\""},
        {{"O= my report.txt"}, "O= \"my report.txt\""},
        {{"OUTPUT=RPT.TXT,PUNCH=PI.TXT"}, "OUTPUT=RPT.TXT,PUNCH=PI.TXT"},
        {{"O=a=b"}, "O=a=b"},
        {{"O=say \"hi\" now"}, "O='say \"hi\" now'"},
        {{"O=it's \"both\""}, "O=it's \"both\""},
        {{"my file", "?"}, "\"my file\" ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(joinCommandTail(c.arguments), c.tail);
    }
}

TEST(JoinCommandTail, ReaderGetsEachArgumentsValueBack) {
    // Left unquoted, "b=c.dat" would become a substitution of its own. The third argument is meant
    // to split, so three arguments give four entries.
    const std::vector<std::string_view> arguments = {"O=my report, final.txt", "I=a b=c.dat",
                                                     "P=x,R=y"};
    SubstitutionTable table;
    readCommandLine(joinCommandTail(arguments), table);
    EXPECT_EQ(entriesOf(table),
              (Pairs{{"O", "my report, final.txt"}, {"I", "a b=c.dat"}, {"P", "x"}, {"R", "y"}}));
}

TEST(JoinCommandTail, LongCommandLinesAreKeptWhole) {
    const std::string name(4000, 'd');
    const std::string argument = "I=" + name;
    // Exactly 600 characters with its "X=", which puts the long argument well inside the tail.
    const std::string filler = "X=" + std::string(598, 'x');
    const std::vector<std::string_view> arguments = {filler, argument, "O=r"};
    const std::string tail = joinCommandTail(arguments);
    // Filler, a blank, the 4002 characters of the long argument, and " O=r": 600 + 1 + 4002 + 4 =
    // 4607.
    EXPECT_EQ(tail.size(), 600u + 1 + argument.size() + 4);
    SubstitutionTable table;
    readCommandLine(tail, table);
    ASSERT_EQ(table.size(), 3);
    // Finding the last assignment intact shows that the reader got past the long value without
    // losing its place.
    EXPECT_EQ(table.entry(2).keyword, "O");
    EXPECT_EQ(table.entry(2).value, "r");
}

}  // namespace
}  // namespace kavri
