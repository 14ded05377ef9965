/*
 * Runs record units on real files and checks both what a unit returns and the bytes it leaves on
 * disk. A unit keeps one position in a sequence of lines: reads move it on, backspace, rewind and
 * SKPEND reposition it, and a write puts a record there and drops whatever followed. Tests that
 * look at the file's bytes after writing do so after a flush or a close, since records may wait in
 * the unit until then. The tests share no files, and the two helpers at the top open a unit and
 * drain it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_unit.h"
#include "support/immutable_file.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// A failed open is reported here without ending the test, and the result is then null. Callers
// therefore check the pointer with an ASSERT before they use it.
std::unique_ptr<IoUnit> mustOpen(const std::string& name, OpenStatus status) {
    std::unique_ptr<IoUnit> unit;
    const int err = openFileUnit(name, status, BlankMode::Null, unit);
    EXPECT_EQ(err, 0) << name;
    return unit;
}

// Starts at the unit's present position, not at the first record, so a unit already read or
// written needs a rewind first. The last, failing read leaves the unit past the end, and the next
// backspace is spent on stepping back over that end.
std::vector<std::string> readAll(IoUnit& unit) {
    std::vector<std::string> records;
    std::string record;
    while (unit.readRecord(record)) records.push_back(record);
    return records;
}

TEST(FileUnitOpen, StatusesAndTheirErrors) {
    TempDir dir;
    const std::string existing = dir.file("old.txt");
    const std::string missing = dir.file("missing.txt");
    writeBytes(existing, "A\n");
    struct Case {
        std::string name;
        OpenStatus status;
        int error;
        bool existsAfter;
    };
    // The cases run in order on the same two names, so a refused open must leave no trace: the
    // missing file has to stay missing, and the old one must keep its contents through New and
    // Unknown. A name of blanks alone is empty once its trailing blanks are dropped, hence ENOENT
    // even for Unknown, which otherwise creates the file.
    const Case cases[] = {
        {existing, OpenStatus::Old, 0, true},
        {missing, OpenStatus::Old, ENOENT, false},
        {existing, OpenStatus::New, EEXIST, true},
        {existing, OpenStatus::Unknown, 0, true},
        {dir.file("nodir/x.txt"), OpenStatus::Unknown, ENOENT, false},
        {dir.path().string(), OpenStatus::Unknown, EISDIR, true},
        {"   ", OpenStatus::Unknown, ENOENT, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<IoUnit> unit;
        EXPECT_EQ(openFileUnit(c.name, c.status, BlankMode::Null, unit), c.error) << c.name;
        // A unit is handed out exactly when the error is 0.
        EXPECT_EQ(unit != nullptr, c.error == 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(c.name), c.existsAfter) << c.name;
    }
    EXPECT_EQ(readBytes(existing), "A\n");  // opening alone changes nothing

    // New and unknown create a missing file, empty.
    for (const OpenStatus status : {OpenStatus::New, OpenStatus::Unknown}) {
        // The first round leaves the file behind, and Unknown would then merely open it instead of
        // creating it. Removing a file that is not there is no error, so the first round passes
        // here too.
        std::filesystem::remove(missing);
        auto unit = mustOpen(missing, status);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(std::filesystem::exists(missing));
        std::string record;
        EXPECT_FALSE(unit->readRecord(record));
        EXPECT_TRUE(unit->atEnd());
    }
}

TEST(FileUnitOpen, NameKeepsItsPathWithoutTrailingBlanks) {
    TempDir dir;
    writeBytes(dir.file("deck.dat"), "BN\n");
    auto unit = mustOpen(dir.file("deck.dat") + "     ", OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name(), dir.file("deck.dat"));
    EXPECT_EQ(readAll(*unit), std::vector<std::string>{"BN"});
}

TEST(FileUnitOpen, ReadOnlyFileIsReadButNotWritten) {
    TempDir dir;
    const std::string name = dir.file("ro.txt");
    writeBytes(name, "ONE\n");
    // Read-only permissions, and for root the immutable flag as well.
    ASSERT_TRUE(test::setWritable(name, false)) << "the file system keeps no immutable flag";
    {
        auto unit = mustOpen(name, OpenStatus::Old);
        ASSERT_NE(unit, nullptr);
        // Opening falls back to reading when the file cannot be written; the refusal comes with
        // the first write, as EACCES.
        EXPECT_EQ(readAll(*unit), std::vector<std::string>{"ONE"});
        EXPECT_EQ(unit->writeRecord("TWO"), EACCES);
    }
    // An immutable file cannot be unlinked, so the flag has to be off again before the file can be
    // deleted.
    ASSERT_TRUE(test::setWritable(name, true));
    EXPECT_EQ(readBytes(name), "ONE\n");
}

TEST(FileUnitRecords, LineEndsAndCtrlZ) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> records;
    };
    // The first Ctrl-Z ends the data wherever it stands. Text before it on the line is still a
    // record, as in "AB", but a Ctrl-Z at the start of a line adds no empty one. A carriage return
    // is dropped just before a line end or a Ctrl-Z and kept elsewhere. The literal with "CD" is
    // split because C and D are hex digits and would be taken into the \x escape; the one with a
    // nul byte needs its length, or the string would stop at the nul.
    const Case cases[] = {
        {"plain", "A\nBB\n\nC\n", {"A", "BB", "", "C"}},
        {"crlf", "A\r\nBB\r\n\r\n", {"A", "BB", ""}},
        {"no final line end", "A\nB", {"A", "B"}},
        {"ctrl-z line", "A\r\nB\r\n\x1A", {"A", "B"}},
        {"ctrl-z line with its own end", "A\n\x1A\r\n", {"A"}},
        {"ctrl-z after last record", "A\nB\x1A", {"A", "B"}},
        {"ctrl-z only", "\x1A", {}},
        {"empty", "", {}},
        {"carriage return kept inside", "A\rB\n", {"A\rB"}},
        {"ctrl-z inside a line ends the data",
         "AB\x1A"
         "CD\nEF\n",
         {"AB"}},
        {"carriage return before ctrl-z", "A\r\x1A", {"A"}},
        {"nul byte kept", std::string("A\0B\nC\n", 6), {std::string("A\0B", 3), "C"}},
        {"line longer than any buffer",
         std::string(5000, 'x') + "\nB\n",
         {std::string(5000, 'x'), "B"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string name = dir.file("f.txt");
        writeBytes(name, c.bytes);
        auto unit = mustOpen(name, OpenStatus::Old);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(readAll(*unit), c.records) << c.label;
        EXPECT_TRUE(unit->atEnd()) << c.label;
        // A read returns false at the end; the zero error shows that the loop stopped there and
        // not on a failure.
        EXPECT_EQ(unit->error(), 0) << c.label;
        // The same records seen in place in the unit's buffer.
        unit->rewind();
        // Each view is copied into a string at once, because the next read may reuse the buffer it
        // points into.
        std::vector<std::string> viewed;
        std::string_view view;
        while (unit->readRecordView(view)) viewed.emplace_back(view);
        EXPECT_EQ(viewed, c.records) << c.label;
        EXPECT_EQ(unit->error(), 0) << c.label;
    }
}

TEST(FileUnitRecords, WritesLinesAndRereadsAfterRewind) {
    TempDir dir;
    const std::string name = dir.file("out.txt");
    auto unit = mustOpen(name, OpenStatus::New);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->writeRecord("1 FIRST"), 0);
    EXPECT_EQ(unit->writeRecord(""), 0);
    EXPECT_EQ(unit->writeRecord("  THIRD  "), 0);
    std::string record;
    EXPECT_FALSE(unit->readRecord(record));  // after a write the file ends
    unit->rewind();
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ(readAll(*unit), (std::vector<std::string>{"1 FIRST", "", "  THIRD  "}));
    EXPECT_EQ(unit->close(CloseStatus::Keep), 0);
    // An empty record is a bare line end, and blanks at both ends of a record are kept.
    EXPECT_EQ(readBytes(name), "1 FIRST\n\n  THIRD  \n");
}

TEST(FileUnitRecords, FlushHandsTheRecordsToTheFileAndWritingGoesOn) {
    TempDir dir;
    const std::string name = dir.file("out.txt");
    auto unit = mustOpen(name, OpenStatus::New);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->writeRecord("FIRST"), 0);
    EXPECT_EQ(unit->flush(), 0);
    // The file is read here by its name, apart from the unit, so the record must have left the
    // unit's own buffer.
    EXPECT_EQ(readBytes(name), "FIRST\n");  // while the unit is still open
    EXPECT_EQ(unit->writeRecord("SECOND"), 0);
    EXPECT_EQ(unit->flush(), 0);
    EXPECT_EQ(unit->flush(), 0);  // nothing new to hand over
    EXPECT_EQ(readBytes(name), "FIRST\nSECOND\n");
    unit->rewind();
    EXPECT_EQ(readAll(*unit), (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_EQ(unit->flush(), 0);  // after reading: nothing to do
    EXPECT_EQ(unit->close(CloseStatus::Keep), 0);
    EXPECT_EQ(readBytes(name), "FIRST\nSECOND\n");
}

TEST(FileUnitRecords, WriteAfterReadEndsFileAfterIt) {
    TempDir dir;
    const std::string name = dir.file("f.txt");
    writeBytes(name, "R1\r\nR2\r\nR3\r\nR4\r\n");
    auto unit = mustOpen(name, OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    std::string record;
    ASSERT_TRUE(unit->readRecord(record));
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "R2");
    // R1 and R2 with their CRLF ends take 8 bytes, and the new record must start at byte 8 even if
    // the unit has read further ahead into its buffer. R3 and R4 are cut off; the kept records
    // retain CRLF while the new one ends in a plain line feed.
    EXPECT_EQ(unit->writeRecord("NEW"), 0);
    EXPECT_FALSE(unit->readRecord(record));
    unit->close(CloseStatus::Keep);
    EXPECT_EQ(readBytes(name), "R1\r\nR2\r\nNEW\n");
}

TEST(FileUnitRecords, RewindThenWriteReplacesTheContents) {
    auto unit = mustOpen("", OpenStatus::Scratch);
    ASSERT_NE(unit, nullptr);
    for (const char* r : {"DECK1 A", "DECK1 B", "DECK1 C"}) unit->writeRecord(r);
    unit->rewind();
    // The new record is as long as the first old one, so without the cut the two other old records
    // would follow it intact and be read as part of the new deck.
    unit->writeRecord("DECK2 A");
    unit->rewind();
    EXPECT_EQ(readAll(*unit), std::vector<std::string>{"DECK2 A"});
}

TEST(FileUnitRecords, BackspaceStepsBackOneRecord) {
    TempDir dir;
    const std::string name = dir.file("f.txt");
    writeBytes(name, "A\nB\nC\n");
    auto unit = mustOpen(name, OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    std::string record;
    unit->backspace();  // at the first record: stays
    ASSERT_TRUE(unit->readRecord(record));
    ASSERT_TRUE(unit->readRecord(record));
    unit->backspace();
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "B");
    // Two steps from after B: the first goes to the start of B, the second to the start of A.
    unit->backspace();
    unit->backspace();
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "A");

    // Backspace after a write steps back over the record written; writing
    // again replaces it.
    unit->writeRecord("X");
    unit->backspace();
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "X");
    unit->backspace();
    // The position is at the start of X, so Y takes its place. B and C were already cut off when X
    // was written after A.
    unit->writeRecord("Y");
    unit->close(CloseStatus::Keep);
    EXPECT_EQ(readBytes(name), "A\nY\n");
}

TEST(FileUnitRecords, BackspaceAfterEndPositionsAfterLastRecord) {
    TempDir dir;
    const std::string name = dir.file("f.txt");
    writeBytes(name, "A\nB\n");
    auto unit = mustOpen(name, OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    readAll(*unit);
    // The end counts as a step of its own: this backspace undoes it and passes over no record.
    unit->backspace();
    EXPECT_FALSE(unit->atEnd());
    std::string record;
    EXPECT_FALSE(unit->readRecord(record));  // still after B
    // The failed read has met the end again, so the first of these steps goes back over the end
    // and the second over B.
    unit->backspace();
    unit->backspace();
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, "B");
}

TEST(FileUnitRecords, BackspaceFarBeyondTheHeldOffsets) {
    // Records of varying length, some empty and some CRLF, so that a wrong
    // record start shows in the text read back.
    auto text = [](int i) {
        // Record 15 is "R15**" and ends in CRLF; record 35 is empty and ends in CRLF.
        return i % 7 == 0 ? std::string() : "R" + std::to_string(i) + std::string(i % 13, '*');
    };
    TempDir dir;
    const std::string name = dir.file("long.txt");
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += text(i) + (i % 5 == 0 ? "\r\n" : "\n");
    writeBytes(name, bytes);
    auto unit = mustOpen(name, OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(readAll(*unit).size(), 5000u);
    // The number of record starts held in memory is bounded however long the file is. Starts that
    // are no longer held have to be found again from the data itself.
    EXPECT_LE(heldRecordOffsets(*unit), kRecordOffsetWindow);
    unit->backspace();  // over the end: after record 4999

    std::string record;
    // Each round begins just after record i, steps back, reads it to prove the position, and steps
    // back again, which is just after record i - 1. The loop ends at the start of record 2000,
    // where the forward reading below begins.
    for (int i = 4999; i >= 2000; --i) {
        unit->backspace();
        ASSERT_TRUE(unit->readRecord(record)) << i;
        ASSERT_EQ(record, text(i)) << i;
        unit->backspace();
    }
    EXPECT_LE(heldRecordOffsets(*unit), kRecordOffsetWindow);
    // Forward again from record 2000, then a write cuts the file there.
    for (int i = 2000; i < 2100; ++i) {
        ASSERT_TRUE(unit->readRecord(record));
        ASSERT_EQ(record, text(i)) << i;
    }
    EXPECT_EQ(unit->writeRecord("CUT"), 0);
    unit->rewind();
    const std::vector<std::string> all = readAll(*unit);
    // Records 0 to 2099 remain and CUT follows as number 2100, which makes 2101. The size is
    // asserted first because the lines below index up to 2100.
    ASSERT_EQ(all.size(), 2101u);
    EXPECT_EQ(all[0], text(0));
    EXPECT_EQ(all[2099], text(2099));
    EXPECT_EQ(all[2100], "CUT");
}

TEST(FileUnitRecords, WrittenRecordsBackspacedOneByOne) {
    // Backspacing over records just written, beyond the held offsets, sees
    // data still buffered for writing: 6000 records of two bytes leave more
    // than the held records in a partly filled 4 or 8 KiB buffer.
    auto text = [](int i) { return std::string(1, static_cast<char>('A' + i % 26)); };
    // The 6000 records make 12000 bytes. A buffer of 4 or 8 KiB that is written out when full
    // still holds 12000 - 8192 = 3808 of them, or 1904 records, so the 3000 steps back cross from
    // buffered data into data already in the file.
    auto unit = mustOpen("", OpenStatus::Scratch);
    ASSERT_NE(unit, nullptr);
    for (int i = 0; i < 6000; ++i) ASSERT_EQ(unit->writeRecord(text(i)), 0);
    EXPECT_LE(heldRecordOffsets(*unit), kRecordOffsetWindow);
    for (int i = 0; i < 3000; ++i) unit->backspace();
    std::string record;
    for (int i = 3000; i < 6000; ++i) {
        ASSERT_TRUE(unit->readRecord(record)) << i;
        ASSERT_EQ(record, text(i)) << i;
    }
    // The letters repeat after 26 records, so a position wrong by a multiple of 26 would pass the
    // loop. Reaching the end exactly here rules that out.
    EXPECT_FALSE(unit->readRecord(record));
    // Rewind always reaches the first record, whatever offsets are held.
    unit->rewind();
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, text(0));
    ASSERT_TRUE(unit->readRecord(record));
    EXPECT_EQ(record, text(1));
}

TEST(FileUnitDevice, WritesToTheNullDevice) {
    auto unit = mustOpen("/dev/null", OpenStatus::Unknown);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->writeRecord("FIRST"), 0);
    EXPECT_EQ(unit->writeRecord("SECOND"), 0);
    unit->rewind();  // writing after repositioning must not try to cut it
    // A character device cannot be truncated: ftruncate gives EINVAL on it.
    EXPECT_EQ(unit->writeRecord("THIRD"), 0);
    EXPECT_EQ(unit->close(CloseStatus::Keep), 0);
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
}

TEST(FileUnitAppend, SkpendAppendsAfterTheLastRecord) {
    struct Case {
        const char* label;
        std::string before;
        std::string after;
    };
    // SKPEND stops where the data end, which is before a Ctrl-Z if there is one. The write then
    // replaces the Ctrl-Z, since a reader would otherwise stop there and not see C. A last record
    // without a line end first gets one, so that "B" and "C" do not run together.
    const Case cases[] = {
        {"plain", "A\nB\n", "A\nB\nC\n"},
        {"empty", "", "C\n"},
        {"crlf", "A\r\nB\r\n", "A\r\nB\r\nC\n"},
        {"no final line end", "A\nB", "A\nB\nC\n"},
        {"ctrl-z line", "A\r\n\x1A", "A\r\nC\n"},
        {"ctrl-z after last record", "A\nB\x1A", "A\nB\nC\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string name = dir.file("append.txt");
        writeBytes(name, c.before);
        auto unit = mustOpen(name, OpenStatus::Unknown);
        ASSERT_NE(unit, nullptr);
        SKPEND(*unit);
        EXPECT_EQ(unit->writeRecord("C"), 0) << c.label;
        unit->close(CloseStatus::Keep);
        EXPECT_EQ(readBytes(name), c.after) << c.label;
    }
}

TEST(FileUnitAppend, SkpendKeepsEveryRecordOfALongFile) {
    TempDir dir;
    const std::string name = dir.file("long.txt");
    std::string bytes;
    for (int i = 1; i <= 30005; ++i) bytes += std::to_string(i) + "\n";
    writeBytes(name, bytes);
    auto unit = mustOpen(name, OpenStatus::Old);
    ASSERT_NE(unit, nullptr);
    // The write that follows cuts off whatever lies behind the position, so stopping even one
    // record early would lose data. Comparing the whole contents shows that nothing went missing.
    SKPEND(*unit);
    unit->writeRecord("END");
    unit->close(CloseStatus::Keep);
    EXPECT_EQ(readBytes(name), bytes + "END\n");
}

TEST(FileUnitClose, KeepDeleteAndScratch) {
    TempDir dir;
    const std::string kept = dir.file("kept.txt");
    const std::string deleted = dir.file("deleted.txt");
    auto a = mustOpen(kept, OpenStatus::New);
    auto b = mustOpen(deleted, OpenStatus::New);
    ASSERT_TRUE(a && b);
    a->writeRecord("K");
    b->writeRecord("D");
    EXPECT_EQ(a->close(CloseStatus::Keep), 0);
    EXPECT_EQ(b->close(CloseStatus::Delete), 0);
    EXPECT_EQ(readBytes(kept), "K\n");
    EXPECT_FALSE(std::filesystem::exists(deleted));

    // A scratch file has no name and leaves nothing behind, kept or not.
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    auto scratch = mustOpen("IGNORED", OpenStatus::Scratch);
    ASSERT_NE(scratch, nullptr);
    // The name passed with Scratch is not used. It is a relative path, so the check below looks in
    // the working directory, and the entry count looks in the test folder.
    EXPECT_EQ(scratch->name(), "");
    scratch->writeRecord("S");
    EXPECT_EQ(scratch->close(CloseStatus::Keep), 0);
    EXPECT_FALSE(std::filesystem::exists("IGNORED"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
}

TEST(FileUnitNames, ExistenceInquiry) {
    TempDir dir;
    writeBytes(dir.file("here.txt"), "");
    struct Case {
        std::string name;
        bool exists;
    };
    // Trailing blanks are dropped before the name is looked up. CON counts as existing in upper or
    // lower case although no such file is made here, but it must be the whole name: CONX is looked
    // up like any other file.
    const Case cases[] = {
        {dir.file("here.txt"), true},
        {dir.file("here.txt") + "   ", true},
        {dir.file("gone.txt"), false},
        {"CON", true},
        {"con  ", true},
        {"CONX", false},
        {"", false},
        {"    ", false},
    };
    // The quotes make trailing blanks visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(fileExists(c.name), c.exists) << '"' << c.name << '"';
}

}  // namespace
}  // namespace kavri
