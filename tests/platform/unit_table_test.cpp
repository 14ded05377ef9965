/*
 * Drives a UnitTable through string streams that serve as the console and files in a temporary
 * directory. Each test opens unit numbers with a name and a status, expecting 0 or an errno value,
 * then transfers records through the unit that at() returns or through console(). File bytes are
 * compared after the unit has been closed or reopened, since a record may sit in a buffer until
 * then.
 */
#include "platform/unit_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/io_error.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

TEST(UnitTable, ConsoleReadsAndWritesTheGivenStreams) {
    // The three line ends differ on purpose: CRLF and LF both end a record without becoming part
    // of it, and the text after Ctrl-Z must not be delivered.
    std::istringstream in("FIRST LINE\r\nsecond\n\x1A\nafter ctrl-z\n");
    std::ostringstream out;
    UnitTable units(in, out);
    ASSERT_EQ(units.open(7, "CON", OpenStatus::Unknown), 0);
    // The console name matches in lower case and with trailing blanks, and status New does not
    // fail on it.
    ASSERT_EQ(units.open(6, "con   ", OpenStatus::New), 0);
    EXPECT_TRUE(units.at(7).isConsole());

    std::string record;
    ASSERT_TRUE(units.at(7).readRecord(record));
    EXPECT_EQ(record, "FIRST LINE");
    // Unit 7 and console() draw on one input, so this read continues with the second line instead
    // of starting over.
    ASSERT_TRUE(units.console().readRecord(record));
    EXPECT_EQ(record, "second");
    EXPECT_FALSE(units.at(7).readRecord(record));  // Ctrl-Z ends the input
    EXPECT_TRUE(units.at(7).atEnd());

    EXPECT_EQ(units.at(6).writeRecord(" REPORT"), 0);
    EXPECT_EQ(units.console().writeRecord(" PROMPT"), 0);
    EXPECT_EQ(out.str(), " REPORT\n PROMPT\n");

    // Closing a console unit leaves the streams alone; delete removes nothing.
    EXPECT_EQ(units.close(6, CloseStatus::Delete), 0);
    EXPECT_FALSE(units.isOpen(6));
    EXPECT_EQ(units.console().writeRecord("X"), 0);
    EXPECT_EQ(out.str(), " REPORT\n PROMPT\nX\n");
}

TEST(UnitTable, ConsoleInputEndsWithTheStream) {
    // There is no newline at the end: the unfinished last line still counts as a record, and the
    // next read reports the end.
    std::istringstream in("ONLY");
    std::ostringstream out;
    UnitTable units(in, out);
    std::string record;
    ASSERT_TRUE(units.console().readRecord(record));
    EXPECT_EQ(record, "ONLY");
    EXPECT_FALSE(units.console().readRecord(record));
    // A zero error tells the end of input from a failed read.
    EXPECT_EQ(units.console().error(), 0);
    SKPEND(units.console());  // nothing to skip on a device
}

TEST(UnitTable, UnitsAreSeparateFilesWithTheirBlankModes) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    writeBytes(dir.file("KAVRIT.DAT"), "TABLE\n");
    ASSERT_EQ(units.open(52, dir.file("KAVRIT.DAT"), OpenStatus::Old, BlankMode::Zero), 0);
    ASSERT_EQ(units.open(20, "", OpenStatus::Scratch, BlankMode::Zero), 0);
    ASSERT_EQ(units.open(8, dir.file("PUNCH"), OpenStatus::Unknown), 0);
    EXPECT_EQ(units.at(52).blankMode(), BlankMode::Zero);
    EXPECT_EQ(units.at(20).blankMode(), BlankMode::Zero);
    // Unit 8 was opened without a blank mode, so this is the default.
    EXPECT_EQ(units.at(8).blankMode(), BlankMode::Null);
    EXPECT_EQ(units.at(8).number(), 8);

    units.at(8).writeRecord("PI");
    units.at(20).writeRecord("SCRATCH");
    std::string record;
    ASSERT_TRUE(units.at(52).readRecord(record));
    EXPECT_EQ(record, "TABLE");
    units.closeAll();
    EXPECT_FALSE(units.isOpen(52));
    EXPECT_EQ(readBytes(dir.file("PUNCH")), "PI\n");
    EXPECT_EQ(out.str(), "");
}

TEST(UnitTable, OpenFailureLeavesUnitUnconnected) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    writeBytes(dir.file("a.txt"), "A\n");
    ASSERT_EQ(units.open(52, dir.file("a.txt"), OpenStatus::Old), 0);
    // The failed open has already given up a.txt: the unit ends unconnected and does not fall back
    // to its earlier file.
    EXPECT_EQ(units.open(52, dir.file("KAVRIT.DAT"), OpenStatus::Old), ENOENT);
    EXPECT_FALSE(units.isOpen(52));
    EXPECT_EQ(units.find(52), nullptr);
    EXPECT_THROW(units.at(52), IoRuntimeError);
    EXPECT_EQ(units.close(52), 0);  // closing an unconnected unit is harmless
}

TEST(UnitTable, AnyNumberIsFoundUntilItsUnitIsClosed) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    // Zero, a negative number and values on both sides of 100, so that no range of unit numbers is
    // taken for granted.
    const int numbers[] = {0, 7, 99, 100, 1000, -1};
    for (const int n : numbers) {
        ASSERT_EQ(units.open(n, "", OpenStatus::Scratch), 0) << n;
        // Both lookups must lead to the same object, not to equal copies.
        EXPECT_EQ(&units.at(n), units.find(n)) << n;
        EXPECT_EQ(units.at(n).number(), n);
    }
    for (const int n : numbers) {
        ASSERT_EQ(units.close(n), 0) << n;
        EXPECT_EQ(units.find(n), nullptr) << n;
        EXPECT_THROW(units.at(n), IoRuntimeError) << n;
    }
    // A closed number can be opened again.
    for (const int n : numbers) ASSERT_EQ(units.open(n, "", OpenStatus::Scratch), 0) << n;
    units.closeAll();
    for (const int n : numbers) EXPECT_EQ(units.find(n), nullptr) << n;
}

TEST(UnitTable, ReopeningClosesTheEarlierConnection) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    ASSERT_EQ(units.open(8, dir.file("first.txt"), OpenStatus::New), 0);
    units.at(8).writeRecord("ONE");
    ASSERT_EQ(units.open(8, dir.file("second.txt"), OpenStatus::New), 0);
    units.at(8).writeRecord("TWO");
    // The first file was closed, and so flushed, by the second open.
    EXPECT_EQ(readBytes(dir.file("first.txt")), "ONE\n");
    // Delete applies to the current connection, here second.txt.
    ASSERT_EQ(units.close(8, CloseStatus::Delete), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("second.txt")));
}

TEST(UnitTable, AppendToAnExistingReport) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    writeBytes(dir.file("RPT.TXT"), "1OLD PAGE\r\n OLD LINE\r\n");
    ASSERT_EQ(units.open(6, dir.file("RPT.TXT"), OpenStatus::Unknown), 0);
    // Moves past the two existing records, so that the write lands after them.
    SKPEND(units.at(6));
    units.at(6).writeRecord(" NEW LINE");
    units.close(6);
    // The old CRLF ends stay as they were, while the new record ends in LF alone.
    EXPECT_EQ(readBytes(dir.file("RPT.TXT")), "1OLD PAGE\r\n OLD LINE\r\n NEW LINE\n");
}

}  // namespace
}  // namespace kavri
