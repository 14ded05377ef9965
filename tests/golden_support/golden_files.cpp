/*
 * Reads files back byte for byte, compares texts line by line and finds the case folders of a
 * golden run. Both the line reader and the comparison split text through linesOf, so they agree on
 * what a line is.
 */
#include "golden_support/golden_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kavri::test {

namespace {

// A line end after the last line adds no empty line, so "a" with and without one gives the same
// single line. A carriage return stays in its line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    return linesOf(readFile(path));
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
    const auto e = linesOf(expected), a = linesOf(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        // The shorter text is filled up with <end>, so a missing or extra line shows as a
        // difference at its number.
        const std::string el = i < e.size() ? e[i] : "<end>";
        const std::string al = i < a.size() ? a[i] : "<end>";
        if (el != al) {
            return "line " + std::to_string(i + 1) + "\n  expected [" + el + "]\n  actual   [" +
                   al + "]";
        }
    }
    // Reached when all lines match, so texts that differ only in a final line end get this answer.
    return "line ends differ";
}

std::vector<std::filesystem::path> goldenCases(const std::filesystem::path& folder,
                                               const std::string& marker) {
    std::vector<std::filesystem::path> cases;
    // Throws when folder cannot be opened, so a wrong path does not pass for an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::filesystem::exists(entry.path() / marker)) cases.push_back(entry.path());
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

}  // namespace kavri::test
