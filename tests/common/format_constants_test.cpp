// Every format text the program fixes parses, so that a malformed one fails
// here instead of at its first use in a run.
#include "common/format_constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "common/format.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

// Works in two steps over the .cpp and .h files under src and tools: the text constants of all
// files are gathered first, because a format argument in one file may name a constant of another,
// and then each file is scanned for format texts. Both tests judge a found text with problem(),
// whose empty result means that it parses. The second test runs the same scan on a small source
// held in the test, so the scan itself is checked too.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What is wrong with a found text, or nothing.
std::string problem(const FoundFormat& f) {
    // The scan's own error comes first: such an entry may have no text, and parsing it would
    // report a column that says nothing about the cause.
    if (!f.error.empty()) return f.error;
    const auto parsed = Format::parse(f.text);
    if (const auto* error = std::get_if<FormatError>(&parsed)) {
        return error->message + " at column " + std::to_string(error->column) + " of " + f.text;
    }
    return {};
}

TEST(FormatConstants, EveryFormatTextOfTheProgramParses) {
    std::vector<std::pair<fs::path, std::string>> sources;
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(KAVRI_SOURCE_DIR) / folder)) {
            const fs::path& p = entry.path();
            if (p.extension() == ".cpp" || p.extension() == ".h")
                sources.emplace_back(p, contents(p));
        }
    }
    TextConstants constants;
    // merge keeps the entry already present, so of two constants with one name the text from the
    // file visited first is used.
    for (const auto& [path, text] : sources) constants.merge(textConstants(text));
    std::vector<FoundFormat> found;
    for (const auto& [path, text] : sources) {
        const auto texts = formatTexts(path.string(), text, constants);
        found.insert(found.end(), texts.begin(), texts.end());
    }
    // Without this check a scan that finds nothing would pass, since the loop below would have
    // nothing to test.
    ASSERT_FALSE(found.empty()) << "no format text found under " << KAVRI_SOURCE_DIR;
    for (const FoundFormat& f : found) {
        EXPECT_EQ(problem(f), "") << f.file << ":" << f.line;
    }
}

// The scan reads every form of constant the sources use, and not the text
// of comments; a malformed text among them is reported with its line.
TEST(FormatConstants, TheScanFindsEveryFormAndTheMalformedOne) {
    const std::string source = R"src(
const char* const kHeading = "/,' HEAD',";
inline constexpr std::string_view kPlainFormat = "('PI',F6.3)";
// Format::constant("(I5") in a comment is not a constant.
void f() {
    static const Format a = Format::constant("(1X,"
                                             "I5)");
    static const Format b = Format::constant(std::string("(") + kHeading + "I3)");
    static const Format c = Format::constant("(I5,F8.2");
    const Format w = Format::constant("(F" + std::to_string(width) + ".2)");
}
Format message(const char* detail) {
    return Format::constant(std::string("(") + kHeading + detail + ")");
}
void g() {
    static const Format d = message("' ONE'");
    static const Format e = message(someText);
    static const Format h = Format::constant(runTimeText);
}
)src";
    const auto found = formatTexts("x.cpp", source, textConstants(source));
    std::vector<std::tuple<int, std::string, bool>> seen;
    for (const FoundFormat& f : found) seen.emplace_back(f.line, f.text, problem(f).empty());
    const std::vector<std::tuple<int, std::string, bool>> expected = {
        {0, "('PI',F6.3)", true}, {6, "(1X,I5)", true}, {8, "(/,' HEAD',I3)", true},
        {9, "(I5,F8.2", false},   {10, "(F1.2)", true}, {16, "(/,' HEAD',' ONE')", true},
        {17, "", false},          {18, "", false},
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kavri::test
