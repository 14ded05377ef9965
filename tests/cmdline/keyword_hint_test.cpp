// The near miss offered for a keyword no call claimed.
#include "cmdline/keyword_hint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kavri {
namespace {

TEST(KeywordHint, NearestWithinTwoEdits) {
    const std::vector<std::string> calls = {"INPUT          ", "OUTPUT         ", "PUNCH          ",
                                            "RBXFILE        ", "JSON           "};
    const struct {
        const char* word;
        std::optional<std::string> near;
    } cases[] = {
        {"INPT", "INPUT"},       {"INPUTT", "INPUT"},
        {"IPNUT", "INPUT"},  // left out, added, swapped
        {"OUTPOT", "OUTPUT"},    {"RBXFLE", "RBXFILE"},
        {"JSONN", "JSON"},       {"XYZ", std::nullopt},
        {"I", std::nullopt},     {"PN", std::nullopt},  // too far, too short
        {"INPUT", std::nullopt},                        // a keyword twice
        {"PUNXX", "PUNCH"},      {"QQQQQQ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(nearKeyword(c.word, calls), c.near) << c.word;
}

}  // namespace
}  // namespace kavri
