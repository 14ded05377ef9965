// Replays the committed inputs of each fuzz target: fuzz/<target>/corpus/
// and fuzz/<target>/regressions/. An input passes when the target returns
// 0 without an exception; a crash or a sanitizer report ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace kavri::fuzz {

// The target's name in test messages.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

// Collects the files directly inside the two folders. A folder that does not exist adds nothing,
// and .gitkeep is passed over because it is no input.
std::vector<std::filesystem::path> inputsOf(std::string_view target) {
    const std::filesystem::path root = std::filesystem::path(KAVRI_SOURCE_DIR) / "fuzz" / target;
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") {
                inputs.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting by path runs the inputs in the same order each time,
    // corpus before regressions.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

class CommittedInputs : public testing::TestWithParam<Target> {};

// Runs once per target and goes through all its inputs, since a failed expectation does not leave
// the loop. The trace adds the input's path to each failure message.
TEST_P(CommittedInputs, RunCleanly) {
    const Target& target = GetParam();
    const auto inputs = inputsOf(target.name);
    // With no inputs the loop would check nothing and the test would pass.
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        const std::vector<uint8_t> bytes = readBytes(path);
        // If run throws, result keeps -1 and the check for 0 fails too.
        int result = -1;
        EXPECT_NO_THROW(result = target.run(bytes.data(), bytes.size()));
        EXPECT_EQ(result, 0);
    }
}

// begin and end come from two calls of targets(), so both calls must refer to the same sequence.
INSTANTIATE_TEST_SUITE_P(FuzzTargets, CommittedInputs,
                         testing::ValuesIn(targets().begin(), targets().end()),
                         [](const testing::TestParamInfo<Target>& info) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kavri::fuzz
