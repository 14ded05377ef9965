/*
 * Runs the maintenance program in-process and builds its input files with the library, in a
 * temporary directory made for one test. Stores go through the library's shared state, which is
 * started afresh before and after; single words are read and patched straight in the bytes on
 * disk, past the library. A test writes series, perhaps damages a word, runs a command and
 * compares its Outcome. When it ends, the files are checked before the directory is deleted.
 */
#include "rbxmnt_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "dates/date_clock.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt/program.h"
#include "timeseries/regular_store.h"

namespace kavri::test {

namespace {

// Word addresses count from 1, and a 512-byte block holds 127 words of 4 bytes, so the last 4
// bytes of a block have no address. Address 127 gives 504, 128 gives 512, and 421 gives 3 * 512 +
// 39 * 4 = 1692.
int64_t byteOffset(int64_t address) {
    return (address - 1) / 127 * 512 + (address - 1) % 127 * 4;
}

}  // namespace

Series series(std::string path, std::string date, std::string time, std::vector<float> values,
              int16_t scheme) {
    Series s;
    s.path = std::move(path);
    s.date = std::move(date);
    s.time = std::move(time);
    s.values = std::move(values);
    s.scheme = scheme;
    return s;
}

std::vector<float> counting(int n, float first) {
    std::vector<float> v;
    for (int k = 0; k < n; ++k) v.push_back(first + static_cast<float>(k));
    return v;
}

void RbxmntTest::SetUp() {
    lib.clock = [] { return ClockReading{1999, 3, 5, 14, 7, 9}; };
    std::string pattern = (std::filesystem::temp_directory_path() / "rbxmnt-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so dir_ can be set only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void RbxmntTest::TearDown() {
    if (!damagesFiles) {
        // This looks at the top directory alone: a file in a subdirectory, or with another
        // extension, is not checked here.
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.path().extension() != ".RBX") continue;
            const Outcome check = rbxmnt({"check", entry.path().string()});
            EXPECT_EQ(check.status, 0) << check.out << check.err;
        }
    }
    startAfresh(lib);
    // The overload with an error code keeps a failed removal from throwing out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

Outcome RbxmntTest::rbxmnt(const std::vector<std::string>& args, const std::string& input) {
    // rbxmnt reads the system clock: SOURCE_DATE_EPOCH fixes it at the
    // fixture's time, 05MAR99 14:07:09 UTC, for this run alone.
    std::optional<std::string> saved;
    // The old value is copied because the setenv below may invalidate the pointer getenv returned.
    // Restoring it matters to fixtures that set the variable themselves for their child processes.
    if (const char* old = std::getenv("SOURCE_DATE_EPOCH")) saved = old;
    setenv("SOURCE_DATE_EPOCH", "920642829", 1);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = rbxmnt::runRbxmnt(args, in, out, err);
    if (saved) {
        setenv("SOURCE_DATE_EPOCH", saved->c_str(), 1);
    } else {
        unsetenv("SOURCE_DATE_EPOCH");
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

void RbxmntTest::writeSeries(const std::string& name, const std::vector<Series>& series,
                             const std::function<void()>& setUp,
                             const std::function<void(Table&)>& afterOpen) {
    startAfresh(lib);
    // The sink holds this fixture's address, so it must not be called after the fixture is gone.
    // Lines add up over several calls.
    setMessageSink(lib, [this](int32_t, const std::string& line) { libraryLines.push_back(line); });
    // Settings such as the file size class must be made before ZOPEN creates the file, and after
    // the fresh start above.
    if (setUp) setUp();
    Table t{};
    // A status that ZOPEN left untouched would fail the assertion below.
    int32_t status = -99;
    ZOPEN(lib, t, file(name), status);
    ASSERT_EQ(status, 0) << name;
    ZSET(lib, "PRGN", "KAVR", 0);
    if (afterOpen) afterOpen(t);
    // Series are stored in the order given, which tests with fixed word addresses count on. The
    // count must fit in 16 bits, at most 32767 values a series.
    for (const Series& s : series) {
        const int16_t istat = ZSRTSX(lib, t,
                                     {.pathname = s.path,
                                      .startDate = s.date,
                                      .startTime = s.time,
                                      .NVALS = static_cast<int16_t>(s.values.size()),
                                      .values = s.values,
                                      .qualityFlags = s.flags,
                                      .useQuality = !s.flags.empty(),
                                      .units = s.units,
                                      .type = s.type,
                                      .userHeader = s.userHeader,
                                      .NUHEAD = static_cast<int16_t>(s.userHeader.size()),
                                      .JCOMP = s.scheme,
                                      .precision = s.precision});
        ASSERT_EQ(istat, 0) << s.path << " " << s.date;
    }
    ZCLOSE(lib, t);
    startAfresh(lib);
}

int32_t RbxmntTest::wordAt(const std::string& name, int64_t address) const {
    const std::vector<uint8_t> bytes = bytesOf(name);
    const int64_t at = byteOffset(address);
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b) {
        const auto k = static_cast<std::size_t>(at + b);
        // The lowest byte comes first. Bytes past the end of the file count as 0, so a missing
        // file reads as 0 too.
        if (k < bytes.size()) u |= static_cast<uint32_t>(bytes[k]) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

void RbxmntTest::patchWord(const std::string& name, int64_t address, int32_t value) const {
    // Opening for both reading and writing keeps the other bytes and fails if the file does not
    // exist, where output alone would empty it.
    std::fstream f(path(name), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f) << name;
    f.seekp(byteOffset(address));
    const auto u = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) f.put(static_cast<char>((u >> (8 * b)) & 0xFFu));
    ASSERT_TRUE(f) << name << " word " << address;
}

std::vector<uint8_t> RbxmntTest::bytesOf(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kavri::test
