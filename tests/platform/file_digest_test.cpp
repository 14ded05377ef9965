// The digest of a file's bytes, or nothing for a file that cannot be read.
#include "platform/file_digest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kavri {
namespace {

TEST(FileDigest, FileContentsOrNothing) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavri-sha256-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << "abc";
    EXPECT_EQ(fileSha256Hex(path.string()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::filesystem::remove(path);
    EXPECT_EQ(fileSha256Hex(path.string()), std::nullopt);
}

}  // namespace
}  // namespace kavri
