// A fresh library state for every test, the library's lines captured, and
// real files in a temporary directory opened through the library's handles.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"

namespace kavri::test {

using Table = std::array<int32_t, kIfltabProgram>;
using Bytes = std::vector<uint8_t>;

struct Line {
    int32_t unit;
    std::string text;
};

// The little-endian word at a word address of a file image (127 words in
// each 512-byte slot); 0 where the image is shorter.
int32_t fileWord(const Bytes& image, int64_t address);

// A file image of the given number of records, every slot 512 bytes, whose
// words are value(address).
Bytes fileImage(int records, const std::function<int32_t(int64_t)>& value);

// The word holding four characters in memory order (first in the low byte).
int32_t textWord(std::string_view four);

// The words of a text packed two characters per half word: an odd length
// gets one blank; the bytes of the last word beyond that stay 0.
std::vector<int32_t> packedWords(std::string_view text);

// The line " Error Code" with the code in 5 columns, and the routine.
std::string errorCodeLine(int code, std::string_view routine);

class RbxTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    const std::filesystem::path& dir() const { return dir_; }

    // The date and time every test runs at: 5 March 1999, 14:07:09.
    static constexpr std::string_view kToday = "05MAR99";
    static constexpr std::string_view kNow = "14:07:09";

    // ZOPEN of the file name (a name in the test directory), expecting the
    // given status.
    Table zopen(const std::string& name, int32_t expectedStatus = 0);
    static void writeFile(const std::filesystem::path& p, const Bytes& bytes);
    static Bytes readFile(const std::filesystem::path& p);
    // The bytes from offset to the end of the file.
    static Bytes readTail(const std::filesystem::path& p, std::uintmax_t offset);

    // Opens the file through the library's handles and fills a table as an
    // open would leave it: file size, end address written = file size.
    Table openTable(const std::filesystem::path& p, int32_t fileSize, int32_t unit = 71);

    // Number of captured lines that contain text.
    int countLines(std::string_view text) const;
    // Record numbers of the physical reads (or writes) traced at level 10, in order.
    std::vector<int32_t> physicalRecords(bool writes) const;
    std::vector<std::string> texts() const;

    // Runs body, which must end the run through ZFAULT with code from routine.
    void expectFault(int code, std::string_view routine, const std::function<void()>& body);

    std::vector<Line> lines;

  private:
    std::filesystem::path dir_;
};

}  // namespace kavri::test
