// Damaged database files: a sample file written through the library (two
// series by ZPTDTS, one compressed series by ZSRTSX), damaged byte by byte,
// then read back whole in a session that only reads. A case gives the
// damage and what the session must end with: an open status, a fatal
// error, or the reader's status for every series; in every case the file
// keeps its bytes and its modification time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rbx_fixture.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {

// A series of the sample file and the window it was stored in.
struct SampleSeries {
    std::string pathname;  // D part empty
    std::string date;
    std::string time;
    std::vector<float> values;
};

// Where a record lies in a file image, found from the layout alone.
struct RecordPlace {
    int64_t hashWord = 0;  // the hash-table word of its hash code
    int64_t bin = 0;       // the bin holding its entry
    int64_t entry = 0;     // the entry's first word
    int64_t info = 0;      // its information block
    int npath = 0;
    int npp = 0;  // the pathname's length in words
    // The address of information-block word NPP + n.
    int64_t infoField(int n) const { return info + npp + n - 1; }
    // The address of entry word KLEN + n (offsets count from 0).
    int64_t entryField(int n) const { return entry + npp + n; }
};

// How a session must end.
struct Expected {
    int32_t openStatus = 0;
    int faultCode = 0;  // 0: the session runs to its end
    std::string routine;
    std::vector<std::string> lines;  // each written exactly once
    // The reader's status for each series (when the session runs to its end):
    // 0 the values as stored, 4 or 53 every value missing.
    std::array<int16_t, 3> statuses{0, 0, 0};
    std::string standardOutput;  // text the session must print there
};

// The session runs to its end with these statuses of the reader.
Expected reads(std::array<int16_t, 3> statuses, std::vector<std::string> lines = {});
// Every series reads as stored.
Expected readsAll(std::vector<std::string> lines = {});
// The run is ended with the error code from the routine.
Expected stops(int code, std::string routine, std::vector<std::string> lines = {});
// ZOPEN refuses the file with the status.
Expected refused(int32_t openStatus, std::vector<std::string> lines = {});

struct DamageCase {
    std::string name;
    std::function<void(Bytes&)> damage;  // none: the intact file
    Expected expected;
    bool readOnlyOnly = false;  // not run with a normal open
};

// The day number of a date, day 1 being 1 January 1900.
int32_t dayNumber(int year, unsigned month, unsigned day);

// The value right-aligned in a field of the width (Iw).
std::string field(int64_t value, int width);

class CorruptFileTest : public RbxTest {
  public:
    static constexpr int kSeriesCount = 3;

    // What a read session of an image met: ZOPEN, every series read, ZCLOSE.
    struct Session {
        int32_t openStatus = 12345;
        std::array<int16_t, kSeriesCount> statuses{-99, -99, -99};
        std::array<RegularSeries, kSeriesCount> series;
        bool aborted = false;  // the run was ended through ABORT
        bool closed = false;
        std::string exception;  // what any other exception said
        std::string standardOutput;
    };

    // Block pathnames: the two blocks of the 15-minute series, the hourly
    // block and the compressed daily block.
    static const std::string kBlock15a;
    static const std::string kBlock15b;
    static const std::string kBlockHour;
    static const std::string kBlockDay;

  protected:
    void SetUp() override;

    static const std::array<SampleSeries, kSeriesCount>& samples();
    std::filesystem::path samplePath() const { return path("SAMPLE.RBX"); }

    // The record of a block pathname in the image (fails the test when absent).
    static RecordPlace place(const Bytes& image, const std::string& blockPath);
    static void setWord(Bytes& image, int64_t address, int32_t value);
    // Byte n (1..) of the byte string that starts at a word address.
    static uint8_t getByte(const Bytes& image, int64_t address, int n);
    static void setByte(Bytes& image, int64_t address, int n, uint8_t value);
    // The file size (permanent word 6) of the image.
    static int32_t fileSize(const Bytes& image) { return fileWord(image, 6); }

    // Writes the damaged image, runs a read session with a normal open and
    // then with an open for reading only, and checks each against the case.
    void expectCase(const DamageCase& c);

    // Writes the image to the sample file and dates it a month back; the
    // date it then carries.
    std::filesystem::file_time_type putImage(const Bytes& image);
    // The sample file still holds the image and carries the date.
    void expectUntouched(const Bytes& image, std::filesystem::file_time_type stamp);
    // Fresh library state, the lines still captured (after a stopped run).
    void restart();

    // Runs the session on the image; the file must keep its bytes and date.
    Session readSession(const Bytes& image, bool readOnly);

    Bytes sample;  // the intact file

  private:
    void writeSample();
    void runSession(const DamageCase& c, const Bytes& image, bool readOnly);
};

}  // namespace kavri::test
