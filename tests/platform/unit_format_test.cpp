/*
 * Drives formatted reads and writes through real units and compares the exact bytes, values or
 * errors that result. Output goes through a unit to a temporary file and is read back raw after
 * the close; input is laid down raw and read through a Format. Most calls name a unit number in a
 * UnitTable, while others pass an IoUnit directly. End of file comes back as a status, whereas a
 * failed write or an unconnected unit throws.
 */
#include "platform/unit_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/io_error.h"
#include "platform/unit_table.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

TEST(UnitFormat, WritesEveryRecordTheFormatMakes) {
    TempDir dir;
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    ASSERT_EQ(units.open(6, dir.file("report.txt"), OpenStatus::New), 0);
    // The slash ends the first record: a blank, N= and 7 in three columns give " N=  7", then a
    // blank and 2.5 in six columns give "   2.50".
    writeFormatted(units, 6, Format::constant("(1X,'N=',I3,/,1X,F6.2)"), {int32_t{7}, 2.5f});
    // Reversion: one record per value.
    writeFormatted(units, 6, Format::constant("(I3)"), {int32_t{1}, int32_t{-2}, int32_t{3}});
    // The file is read back through a separate stream, so the unit is closed first to get its
    // records out.
    units.close(6);
    EXPECT_EQ(readBytes(dir.file("report.txt")), " N=  7\n   2.50\n  1\n -2\n  3\n");
}

TEST(UnitFormat, ReadsWithTheUnitsBlankMode) {
    TempDir dir;
    std::istringstream in("  1 2\n");
    std::ostringstream out;
    UnitTable units(in, out);
    // The first record ends in CR LF and must still read as the five columns "  1 2".
    writeBytes(dir.file("cards"), "  1 2\r\n  3  \n");
    ASSERT_EQ(units.open(20, dir.file("cards"), OpenStatus::Old, BlankMode::Zero), 0);
    ASSERT_EQ(units.open(7, "CON", OpenStatus::Unknown, BlankMode::Null), 0);
    const Format i5 = Format::constant("(I5)");

    int32_t value = 0;
    ASSERT_TRUE(readFormatted(units, 20, i5, {&value}).ok());
    EXPECT_EQ(value, 102);  // blanks after the first digit read as zeros
    ASSERT_TRUE(readFormatted(units, 20, i5, {&value}).ok());
    // The two trailing blanks of "  3  " count as zeros too, which makes 300.
    EXPECT_EQ(value, 300);
    EXPECT_EQ(readFormatted(units, 20, i5, {&value}).status, ReadResult::Status::EndOfFile);

    ASSERT_TRUE(readFormatted(units, 7, i5, {&value}).ok());
    EXPECT_EQ(value, 12);  // blanks ignored on the console unit
    EXPECT_EQ(readFormatted(units, 7, i5, {&value}).status, ReadResult::Status::EndOfFile);
}

TEST(UnitFormat, ReadContinuesOverRecordsAndLeavesTheRest) {
    TempDir dir;
    writeBytes(dir.file("t"), "       1       2\n       3\nNEXT\n");
    std::unique_ptr<IoUnit> unit;
    ASSERT_EQ(openFileUnit(dir.file("t"), OpenStatus::Old, BlankMode::Zero, unit), 0);
    float a = 0, b = 0, c = 0;
    // Two fields of eight columns use up the first record with a and b. The third value starts the
    // format again on the next record, and the record after that must remain unread.
    ASSERT_TRUE(readFormatted(*unit, Format::constant("(2F8.0)"), {&a, &b, &c}).ok());
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 3.0f);
    std::string record;
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "NEXT");
}

TEST(UnitFormat, IoFailuresEndTheRun) {
    std::istringstream in;
    std::ostringstream out;
    UnitTable units(in, out);
    const Format a = Format::constant("(A)");
    // Neither unit 8 nor unit 52 was ever opened in this table.
    EXPECT_THROW(writeFormatted(units, 8, a, {std::string("X")}), IoRuntimeError);
    std::string text(4, ' ');
    EXPECT_THROW(readFormatted(units, 52, a, {&text}), IoRuntimeError);

    TempDir dir;
    std::unique_ptr<IoUnit> unit;
    ASSERT_EQ(openFileUnit(dir.file("f"), OpenStatus::New, BlankMode::Null, unit), 0);
    // Closing the unit first makes the write below fail with EBADF, a failure that needs no full
    // disk or special rights.
    unit->close(CloseStatus::Keep);
    try {
        writeFormatted(*unit, a, {std::string("X")});
        FAIL() << "a write on a closed unit must fail";
    } catch (const OutputWriteError& e) {
        // The message must name both the file and the system's reason.
        EXPECT_NE(std::string(e.what()).find(dir.file("f")), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::strerror(EBADF)), std::string::npos) << e.what();
        EXPECT_EQ(e.exitStatus(), 1);
    }
}

}  // namespace
}  // namespace kavri
