/*
 * Writes a sample file with three time series, damages copies of its bytes and checks how the
 * library copes when it opens, reads and closes them. SetUp keeps the bytes in sample; a test
 * finds its target words with place and hands a DamageCase to expectCase, which runs a normal and
 * a read-only session. Each session puts the image on disk, gathers statuses, values, messages and
 * standard output, and ends with a restart of the library. The file itself must come through every
 * session unchanged.
 */
#include "corrupt_fixture.h"

#include <chrono>
#include <iomanip>
#include <sstream>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbx_image.h"
#include "timeseries/regular_store.h"
#include "timeseries/series_window.h"

namespace kavri::test {

namespace {

// Expected in every position of a series that was read with a non-zero status.
constexpr float kMissingValue = -901.0f;

// Two days of 96 values. Quarters are exact in binary, so the values read back can be compared for
// equality.
std::vector<float> quarterSteps() {
    std::vector<float> v;
    for (int k = 1; k <= 192; ++k) v.push_back(0.25f * static_cast<float>(k));
    return v;
}

std::vector<float> counting() {
    std::vector<float> v;
    for (int k = 1; k <= 72; ++k) v.push_back(static_cast<float>(k));
    return v;
}

// Whole numbers with runs of repeats, so that repeat suppression and offset
// coding of precision 0 restore them exactly.
std::vector<float> flows() {
    // The 30 values form 15 runs, so repeat suppression keeps 15 of them.
    return {5, 5, 5, 7, 7, 9, 12, 12, 12, 12, 8,  6,  6, 5, 5,
            5, 5, 4, 4, 4, 4, 4,  3,  3,  9,  20, 14, 9, 7, 6};
}

// n characters from the word at an address on, first character in the low byte.
std::string chars(const Bytes& image, int64_t address, int n) {
    // Character 5, counted from 0, is in the second word, shifted by 8 bits.
    std::string s;
    for (int k = 0; k < n; ++k) {
        const auto w = static_cast<uint32_t>(fileWord(image, address + k / 4));
        s += static_cast<char>((w >> (8 * (k % 4))) & 0xFFu);
    }
    return s;
}

// Addresses count words from 1, with 127 words in each 512 bytes. Address 127 is at byte 504 and
// address 128 at 512; bytes 508..511 belong to no address.
int64_t byteOffset(int64_t address) {
    return (address - 1) / 127 * 512 + (address - 1) % 127 * 4;
}

}  // namespace

// Day 1 is 1 January 1900, hence the + 1; 1 January 1999 is day 36160.
int32_t dayNumber(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    const sys_days date{year{y} / month{m} / day{d}};
    const sys_days first{year{1900} / January / 1};
    return static_cast<int32_t>((date - first).count()) + 1;
}

// The statuses follow the order of samples(): {0, 0, 53} expects only the daily series to fail.
Expected reads(std::array<int16_t, 3> statuses, std::vector<std::string> lines) {
    Expected e;
    e.statuses = statuses;
    e.lines = std::move(lines);
    return e;
}

Expected readsAll(std::vector<std::string> lines) {
    return reads({0, 0, 0}, std::move(lines));
}

// For a run that ends in an abort. runSession then compares no statuses or values, so none are set
// here.
Expected stops(int code, std::string routine, std::vector<std::string> lines) {
    Expected e;
    e.faultCode = code;
    e.routine = std::move(routine);
    e.lines = std::move(lines);
    return e;
}

Expected refused(int32_t openStatus, std::vector<std::string> lines) {
    Expected e;
    e.openStatus = openStatus;
    e.lines = std::move(lines);
    return e;
}

// The width is a minimum: field(53, 5) gives three blanks and 53, while a longer number is not
// cut.
std::string field(int64_t value, int width) {
    std::ostringstream s;
    s << std::setw(width) << value;
    return s.str();
}

// The D part names the start of the block: a day for 15MIN, a month for 1HOUR, a year for 1DAY.
// The two days of quarter-hour values therefore need two blocks, while samples() leaves D empty
// and gives the start date separately.
const std::string CorruptFileTest::kBlock15a = "//BASIN/PRECIP-INC/05MAR1999/15MIN/PMS/";
const std::string CorruptFileTest::kBlock15b = "//BASIN/PRECIP-INC/06MAR1999/15MIN/PMS/";
const std::string CorruptFileTest::kBlockHour = "/A/B/C/01JAN1999/1HOUR/F/";
const std::string CorruptFileTest::kBlockDay = "/C/CREEK/FLOW/01JAN1999/1DAY/COMP/";

// The order is shared: writeSample picks the series by index, and the statuses and values of a
// session are matched to them by the same index.
const std::array<SampleSeries, CorruptFileTest::kSeriesCount>& CorruptFileTest::samples() {
    static const std::array<SampleSeries, kSeriesCount> s = {{
        {"//BASIN/PRECIP-INC//15MIN/PMS/", "05MAR1999", "0015", quarterSteps()},
        {"/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting()},
        {"/C/CREEK/FLOW//1DAY/COMP/", "01JAN1999", "2400", flows()},
    }};
    return s;
}

void CorruptFileTest::SetUp() {
    RbxTest::SetUp();
    // A failed ASSERT only leaves the function it stands in, so the caller has to look for it
    // before going on.
    if (HasFatalFailure()) return;
    writeSample();
    if (HasFatalFailure()) return;
    sample = readFile(samplePath());
    restart();
}

void CorruptFileTest::writeSample() {
    ZSET(lib, "PRGN", "KAVR", 0);
    Table t = zopen("SAMPLE.RBX");
    // 05MAR1999 00:15 .. 06MAR1999 24:00 every 15 minutes: two day blocks.
    const auto& quarter = samples()[0].values;
    const ZptdtsResult quarterly = ZPTDTS(lib, t,
                                          {.partA = "",
                                           .NA = 0,
                                           .partB = "BASIN",
                                           .NB = 5,
                                           .partC = "PRECIP-INC",
                                           .NC = 10,
                                           .partF = "PMS",
                                           .NF = 3,
                                           .startDay = dayNumber(1999, 3, 5),
                                           .startMinutes = 15,
                                           .endDay = dayNumber(1999, 3, 6),
                                           .endMinutes = 1440,
                                           .interval = 15,
                                           .values = quarter,
                                           .units = "IN",
                                           .type = "PER-CUM"});
    ASSERT_EQ(quarterly.ISTAT, 0);
    // Both ends count: 15 to 2880 minutes in steps of 15 are 192 values. In the same way the
    // hourly series has 72, from 60 to 4320 minutes.
    ASSERT_EQ(quarterly.NVALS, 192);
    // 01JAN1999 01:00 .. 03JAN1999 24:00 hourly: one month block.
    const auto& hourly = samples()[1].values;
    const ZptdtsResult hourlyStored = ZPTDTS(
        lib, t, windowOfABCF(dayNumber(1999, 1, 1), 60, dayNumber(1999, 1, 3), 1440, 60, hourly));
    ASSERT_EQ(hourlyStored.ISTAT, 0);
    ASSERT_EQ(hourlyStored.NVALS, 72);
    // 30 daily values, repeat suppression with offset coding.
    const SampleSeries& daily = samples()[2];
    const int16_t istat = ZSRTSX(lib, t,
                                 {.pathname = daily.pathname,
                                  .startDate = daily.date,
                                  .startTime = daily.time,
                                  .NVALS = static_cast<int16_t>(daily.values.size()),
                                  .values = daily.values,
                                  .units = "CFS",
                                  .type = "INST-VAL",
                                  .JCOMP = 3});
    ASSERT_EQ(istat, 0);
    // The close writes everything out, and SetUp reads the bytes of the file only after it.
    ZCLOSE(lib, t);
}

// Leaves lines as it is: readSession restarts before runSession counts the messages of that
// session, so clearing them here would lose them. readSession clears them before each session
// instead.
void CorruptFileTest::restart() {
    startAfresh(lib);
    setMessageSink(lib, [this](int32_t unit, const std::string& line) {
        lines.push_back({unit, line});
    });
}

// Follows the library's own path to a record: hash word, bin, entry, information block. Checks use
// EXPECT and ADD_FAILURE because ASSERT cannot be used in a function that returns a value; after a
// failed search the caller gets a place with only hashWord filled in.
RecordPlace CorruptFileTest::place(const Bytes& image, const std::string& blockPath) {
    RecordPlace r;
    const int32_t hsize = fileWord(image, 15);
    const int32_t nbsize = fileWord(image, 19);
    EXPECT_EQ(fileWord(image, 16), 1) << "a dynamic table";
    r.hashWord = 69 + oracleHash(blockPath, hsize);
    int64_t bin = fileWord(image, r.hashWord);
    int64_t j = 1;
    // The limit on steps ends the search even if the links between bins run in a circle.
    for (int steps = 0; bin > 0 && steps < 1000; ++steps) {
        const int32_t status = fileWord(image, bin + j - 1);
        if (status == 0) break;
        // The entries go on in another bin, whose address is in word nbsize - 1 of this one; a
        // link of 0 ends the loop.
        if (status == -1) {
            bin = fileWord(image, bin + nbsize - 2);
            j = 1;
            continue;
        }
        const int32_t npath = fileWord(image, bin + j);
        const int klen = (npath - 1) / 4 + 1;
        // Entries with another status are passed over even if their pathname matches.
        if (status == 1 && npath == static_cast<int32_t>(blockPath.size()) &&
            chars(image, bin + j + 1, npath) == blockPath) {
            r.bin = bin;
            r.entry = bin + j - 1;
            r.npath = npath;
            r.npp = klen;
            // The flag -9753 in the first word and the pathname length in the third confirm that
            // this address leads to an information block.
            r.info = fileWord(image, r.entryField(2));
            EXPECT_EQ(fileWord(image, r.info), -9753) << blockPath;
            EXPECT_EQ(fileWord(image, r.info + 2), npath) << blockPath;
            return r;
        }
        // An entry is 11 words and its pathname long: 25 characters take 7 words, so the next
        // entry starts 18 words on.
        j += klen + 11;
        if (j > nbsize - 2) break;
    }
    ADD_FAILURE() << "no record " << blockPath;
    return r;
}

// The low byte goes first: 400 is stored as 144, 1, 0, 0.
void CorruptFileTest::setWord(Bytes& image, int64_t address, int32_t value) {
    for (int b = 1; b <= 4; ++b) {
        setByte(image, address, b,
                static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * (b - 1))));
    }
}

// n counts from 1 and may run past the first word: byte 82 is the second byte of the word at
// address + 20.
uint8_t CorruptFileTest::getByte(const Bytes& image, int64_t address, int n) {
    const auto w = static_cast<uint32_t>(fileWord(image, address + (n - 1) / 4));
    return static_cast<uint8_t>(w >> (8 * ((n - 1) % 4)));
}

// The offset is worked out word by word, so bytes on both sides of a 512-byte boundary land
// correctly. A place outside the image fails the test and changes nothing; a negative offset
// becomes huge in the cast and is caught too.
void CorruptFileTest::setByte(Bytes& image, int64_t address, int n, uint8_t value) {
    const int64_t at = byteOffset(address + (n - 1) / 4) + (n - 1) % 4;
    ASSERT_LT(static_cast<std::size_t>(at), image.size());
    image[static_cast<std::size_t>(at)] = value;
}

// With a stamp 30 days old, any later write shows as a new time. The stamp is read back because
// the file system may round it.
std::filesystem::file_time_type CorruptFileTest::putImage(const Bytes& image) {
    const std::filesystem::path p = samplePath();
    writeFile(p, image);
    std::filesystem::last_write_time(
        p, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    return std::filesystem::last_write_time(p);
}

// The time stamp also reveals a write that puts back the same bytes.
void CorruptFileTest::expectUntouched(const Bytes& image, std::filesystem::file_time_type stamp) {
    EXPECT_EQ(readFile(samplePath()), image) << "the file was written";
    EXPECT_EQ(std::filesystem::last_write_time(samplePath()), stamp) << "the file was written";
}

// Each case damages its own copy of sample. A damage that changes nothing fails the case, since it
// would only test the intact file; a case without a damage function reads that file on purpose.
void CorruptFileTest::expectCase(const DamageCase& c) {
    Bytes image = sample;
    if (c.damage) {
        c.damage(image);
        ASSERT_NE(image, sample) << c.name << ": no damage done";
    }
    if (!c.readOnlyOnly) runSession(c, image, false);
    runSession(c, image, true);
}

CorruptFileTest::Session CorruptFileTest::readSession(const Bytes& image, bool readOnly) {
    const std::filesystem::path p = samplePath();
    const auto stamp = putImage(image);
    lines.clear();
    Session r;
    ::testing::internal::CaptureStdout();
    // Both handlers let control go on to the end of the output capture and to the restart, so a
    // stopped run does not disturb the next session.
    try {
        // Set before the open. The next case opens normally again, so it relies on restart to drop
        // this setting.
        if (readOnly) ZSET(lib, "READ", "ON", 0);
        Table t{};
        ZOPEN(lib, t, p.string(), r.openStatus);
        if (r.openStatus == 0) {
            // Reading goes on after a bad status, to show that damage in one series leaves the
            // others readable.
            for (std::size_t i = 0; i < kSeriesCount; ++i) {
                const SampleSeries& s = samples()[i];
                RegularRead read =
                    readRegularTimeSeries(lib, t,
                                          {.pathname = s.pathname,
                                           .startDate = s.date,
                                           .startTime = s.time,
                                           .NVALS = static_cast<int16_t>(s.values.size())});
                r.series[i] = std::move(read.series);
                r.statuses[i] = read.ISTAT;
            }
            ZCLOSE(lib, t);
            r.closed = true;
        }
    } catch (const AbortRun&) {
        r.aborted = true;
    } catch (const std::exception& other) {
        r.exception = other.what();
    }
    r.standardOutput = ::testing::internal::GetCapturedStdout();
    restart();  // a stopped run leaves its file open and its buffers filled
    // Holds for a normal open as well: reading a damaged file must not write to it. The check
    // comes after restart, so a write made there would also be noticed.
    expectUntouched(image, stamp);
    return r;
}

void CorruptFileTest::runSession(const DamageCase& c, const Bytes& image, bool readOnly) {
    SCOPED_TRACE(c.name + (readOnly ? " (open for reading only)" : " (normal open)"));
    const Expected& e = c.expected;
    const Session r = readSession(image, readOnly);
    EXPECT_EQ(r.exception, "");
    EXPECT_EQ(r.openStatus, e.openStatus);
    for (const std::string& line : e.lines) {
        int n = 0;
        // Each expected line must appear exactly once; further messages are allowed.
        for (const Line& l : lines) n += l.text == line ? 1 : 0;
        EXPECT_EQ(n, 1) << "line: " << line;
    }
    // No expected text means that nothing at all may be printed; otherwise it is enough that the
    // output contains it.
    if (e.standardOutput.empty()) {
        EXPECT_EQ(r.standardOutput, "");
    } else {
        EXPECT_NE(r.standardOutput.find(e.standardOutput), std::string::npos) << r.standardOutput;
    }
    if (e.faultCode != 0) {
        EXPECT_TRUE(r.aborted) << "the run was not ended";
        EXPECT_EQ(countLines(errorCodeLine(e.faultCode, e.routine)), 1)
            << errorCodeLine(e.faultCode, e.routine);
        EXPECT_EQ(countLines(" ***** PROGRAM CALLED ABORT *****"), 1);
        return;
    }
    EXPECT_FALSE(r.aborted) << "the run was ended";
    // A refused file is neither read nor closed, so there is nothing more to compare.
    if (e.openStatus != 0) return;
    EXPECT_TRUE(r.closed);
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        SCOPED_TRACE(samples()[i].pathname);
        EXPECT_EQ(r.statuses[i], e.statuses[i]);
        if (e.statuses[i] == 0) {
            EXPECT_EQ(r.series[i].values, samples()[i].values);
        } else {
            EXPECT_EQ(r.series[i].values,
                      std::vector<float>(samples()[i].values.size(), kMissingValue));
        }
    }
}

}  // namespace kavri::test
