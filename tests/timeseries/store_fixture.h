// A fresh library state for every test, the library's lines captured, and
// database files in a temporary directory read back word by word from the
// disk (independently of the library's buffers).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"

namespace kavri::test {

using Table = std::array<int32_t, kIfltabProgram>;

struct Line {
    int32_t unit;
    std::string text;
};

// A file as it lies on the disk: 127 little-endian words in each 512-byte
// slot.
class FileWords {
  public:
    explicit FileWords(const std::filesystem::path& p);
    // The word at a word address; 0 where the file is shorter.
    int32_t word(int64_t address) const;
    float real(int64_t address) const;
    // n characters from the word at address on (first character = low byte).
    std::string text(int64_t address, int n) const;
    int64_t bytes() const { return static_cast<int64_t>(bytes_.size()); }

  private:
    std::vector<uint8_t> bytes_;
};

class StoreTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }

    // Opens (creating when new) the file through ZOPEN; the program name is
    // set to KAVR as the program does.
    void open(Table& t, const std::string& name);
    // Writes everything out, so that the disk holds what the library holds.
    void flush(Table& t);

    // A table over a file opened through the library's handles, as an open
    // would leave it, for routines tested without ZOPEN.
    Table rawTable(const std::filesystem::path& p, int32_t fileSize);

    int countLines(std::string_view text) const;
    bool hasLine(std::string_view exact) const;
    std::vector<std::string> texts() const;

    std::vector<Line> lines;

  private:
    std::filesystem::path dir_;
};

}  // namespace kavri::test
