// A file opened for reading, or the system's reason why it cannot be.
#include "platform/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kavri {
namespace {

TEST(InputFile, ReadsTheBytesOrGivesTheReason) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavri-input-" + std::to_string(::getpid()));
    // The carriage return and the 0x1a byte would show any text-mode translation. The unnamed
    // stream closes at the end of this statement, so the bytes are in the file before it is opened
    // for reading.
    std::ofstream(path, std::ios::binary) << "a\r\nb\x1a";
    // Starts at -1 so that the 0 expected below must come from the call.
    int error = -1;
    const std::unique_ptr<std::istream> in = openInputFile(path.string(), error);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), "a\r\nb\x1a");
    std::filesystem::remove(path);
    EXPECT_EQ(openInputFile(path.string(), error), nullptr);
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace kavri
