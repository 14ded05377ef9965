// A temporary directory, a fixed clock, rbxmnt run in-process, database
// files written with the library itself, and their words read and patched
// on the disk.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"

namespace kavri::test {

using Table = std::array<int32_t, kIfltabProgram>;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// One call of the store.
struct Series {
    std::string path;
    std::string date;
    std::string time;
    std::vector<float> values;
    std::vector<int32_t> flags;  // stored as quality flags when not empty
    int16_t scheme = 0;          // JCOMP
    int16_t precision = 0;
    std::vector<int32_t> userHeader;
    std::string units = "INCHES";
    std::string type = "PER-CUM";
};

// A store of the values from the date and time, compressed by the scheme.
Series series(std::string path, std::string date, std::string time, std::vector<float> values,
              int16_t scheme = 0);

// Values first, first + 1, ...
std::vector<float> counting(int n, float first = 1.0f);

// The line print writes before the values of a series of series()'s units
// and type.
inline const std::string kPrintHeading = "units INCHES, type PER-CUM\n";

class RbxmntTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    std::string file(const std::string& name) const { return path(name).string(); }

    // rbxmnt with the arguments and standard input.
    Outcome rbxmnt(const std::vector<std::string>& args, const std::string& input = "");

    // Writes the series with the library's store into the file (created
    // when new, after setUp has made its settings), stamped KAVR on
    // 5 March 1999 at 14:07:09. afterOpen may change the open table.
    void writeSeries(const std::string& name, const std::vector<Series>& series,
                     const std::function<void()>& setUp = {},
                     const std::function<void(Table&)>& afterOpen = {});

    // Words of the file on the disk, by word address.
    int32_t wordAt(const std::string& name, int64_t address) const;
    void patchWord(const std::string& name, int64_t address, int32_t value) const;
    std::vector<uint8_t> bytesOf(const std::string& name) const;

    // Lines the library wrote while writeSeries ran.
    std::vector<std::string> libraryLines;

    // Every .RBX file the test leaves must check clean, unless the test
    // damages files on purpose.
    bool damagesFiles = false;

  private:
    std::filesystem::path dir_;
};

}  // namespace kavri::test
