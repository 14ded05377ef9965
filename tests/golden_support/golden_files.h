// What the in-process golden runs share: the fixed clock of the expected
// outputs, reading an output or a deck back, the first line where two outputs differ,
// and the list of cases in a golden folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kavri::test {

// SOURCE_DATE_EPOCH of the golden runs: 5 March 1991, 09:07:03 UTC.
inline constexpr int64_t kGoldenEpoch = 668164023;

// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The file's lines without their line ends.
std::vector<std::string> readLines(const std::filesystem::path& path);

// Where two texts first differ, for a failure message.
std::string firstDifference(const std::string& expected, const std::string& actual);

// The subfolders of folder that hold a file named marker, in name order.
std::vector<std::filesystem::path> goldenCases(const std::filesystem::path& folder,
                                               const std::string& marker);

}  // namespace kavri::test
