// A run of the program that a fatal database error stops: the report must
// hold every line written before the stop and the library's fatal message,
// and the punch file every card punched before it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "child_process.h"
#include "dbstore/library_state.h"
#include "golden_support/golden_files.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

int64_t byteOffset(int64_t address) {
    return (address - 1) / 127 * 512 + (address - 1) % 127 * 4;
}

int32_t wordAt(const std::string& bytes, int64_t address) {
    const auto at = static_cast<std::size_t>(byteOffset(address));
    uint32_t u = 0;
    for (std::size_t b = 0; b < 4 && at + b < bytes.size(); ++b) {
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + b])) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

// One run of build/kavri on the example deck in dir, with a fixed clock.
int runKavri(const fs::path& dir, const std::string& rbxfile) {
    ::setenv("SOURCE_DATE_EPOCH", std::to_string(kGoldenEpoch).c_str(), 1);
    ChildProcess kavri(
        KAVRI_BINARY_DIR "/kavri",
        {"kavri", "INPUT=deck.dat", "OUTPUT=report.txt", "PUNCH=punch.txt", "RBXFILE=" + rbxfile},
        dir.string());
    return kavri.wait();
}

class FatalStopTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fatal-stop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        reference_ = dir_ / "reference";
        stopped_ = dir_ / "stopped";
        for (const fs::path& d : {reference_, stopped_}) {
            fs::create_directory(d);
            fs::copy_file(KAVRI_SOURCE_DIR "/examples/first.dat", d / "deck.dat");
            fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", d / "KAVRIT.DAT");
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path reference_;
    fs::path stopped_;
};

// The report of the stopped run is the reference run's report up to the
// line lastKept, then the fatal lines; the punch file is the reference
// run's whole.
void expectStopAfter(const fs::path& reference, const fs::path& stopped,
                     const std::string& lastKept, const std::vector<std::string>& fatal) {
    EXPECT_EQ(readFile(stopped / "punch.txt"), readFile(reference / "punch.txt"));
    const std::vector<std::string> full = linesOf(readFile(reference / "report.txt"));
    std::vector<std::string> expected;
    for (const std::string& line : full) {
        expected.push_back(line);
        if (line.rfind(lastKept, 0) == 0) break;
    }
    ASSERT_LT(expected.size(), full.size()) << "no line " << lastKept;
    const std::vector<std::string> got = linesOf(readFile(stopped / "report.txt"));
    ASSERT_EQ(got.size(), expected.size() + fatal.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(got[i], expected[i]) << i + 1;
    for (std::size_t i = 0; i < fatal.size(); ++i) {
        EXPECT_TRUE(std::regex_match(got[expected.size() + i], std::regex(fatal[i])))
            << "line " << expected.size() + i + 1 << ": " << got[expected.size() + i];
    }
}

const std::vector<std::string> kAbortBanner = {
    "", "", R"( \*\*\*\*\* PROGRAM CALLED ABORT \*\*\*\*\*)", "", ""};

TEST_F(FatalStopTest, ReportAndPunchKeepEverythingBeforeAStopAtTheOpen) {
    ASSERT_EQ(runKavri(reference_, "good.rbx"), 0);
    // A database file of another library version: fatal in ZOPEN (code 300).
    std::string old(512, '\0');
    old.replace(0, 4, "ZRBX");
    old.replace(16, 4, "5-FO");
    old[20] = 1;  // a file size, so that it is not taken for a layout cut short
    std::ofstream(stopped_ / "OLD.RBX", std::ios::binary) << old;
    EXPECT_EQ(runKavri(stopped_, "old.rbx"), 1);

    std::vector<std::string> fatal = {
        "",
        "",
        R"( \*\*\*\*\* RBX: Incompatiable RBX Software Versions \*\*\*\*\*)",
        " The File Specified is Version 5-FO",
        " This Software is Version 6-FO",
        " These Versions are Incompatiable - Please Update Your RBX File, or this Program",
        "",
        "",
        R"( Error Code  300,  occuring in subroutine ZOPEN *)"};
    fatal.insert(fatal.end(), kAbortBanner.begin(), kAbortBanner.end());
    // Everything up to the end of the hyetograph, before the database write.
    const std::vector<std::string> report = linesOf(readFile(reference_ / "report.txt"));
    std::string lastKept;
    for (const std::string& line : report) {
        if (line.rfind("-----RBX---ZOPEN:", 0) == 0) break;
        lastKept = line;
    }
    expectStopAfter(reference_, stopped_, lastKept, fatal);
}

TEST_F(FatalStopTest, ReportAndPunchKeepEverythingBeforeAStopInTheStore) {
    // The reference stores into an existing file, as the stopped run does.
    ASSERT_EQ(runKavri(reference_, "good.rbx"), 0);
    const std::string good = readFile(reference_ / "GOOD.RBX");
    fs::remove(reference_ / "report.txt");
    fs::remove(reference_ / "punch.txt");
    ASSERT_EQ(runKavri(reference_, "good.rbx"), 0);

    // The stored record's information block gets another pathname: the
    // store finds the entry, reads the block and stops (code 11).
    std::string damaged = good;
    const int64_t firstBin = wordAt(good, 20);
    const int32_t npath = wordAt(good, firstBin + 1);
    const int64_t klen = (npath - 1) / 4 + 1;
    const int64_t info = wordAt(good, firstBin + klen + 2);
    ASSERT_EQ(wordAt(good, info), -9753);
    const auto at = static_cast<std::size_t>(byteOffset(info + 3));
    ASSERT_EQ(damaged[at], '/');
    damaged[at] = '#';
    std::ofstream(stopped_ / "GOOD.RBX", std::ios::binary) << damaged;
    EXPECT_EQ(runKavri(stopped_, "good.rbx"), 1);

    const std::string path = "/EXAMPLE RIVER/CREEK/PRECIP-INC/01JAN1999/1HOUR/FIRST DECK/";
    ASSERT_EQ(static_cast<int32_t>(path.size()), npath);
    std::vector<std::string> fatal = {
        "",
        R"( -----RBX\*\*\*  Error:  RBX Data Base File is Damaged \*\*\*)",
        " A file pointer points to an invalid data area.",
        " Record: " + path,
        " Squeeze the file with RBXMNT to recover file",
        " Pathname Length supplied:  59  Read from file:      59",
        " Pathname read: #" + path.substr(1),
        R"( Error Code   11,  occuring in subroutine \S+ *)"};
    fatal.insert(fatal.end(), kAbortBanner.begin(), kAbortBanner.end());
    expectStopAfter(reference_, stopped_, "                   Unit:  71;  RBX Version: 6-FO",
                    fatal);
}

}  // namespace
}  // namespace kavri::test
