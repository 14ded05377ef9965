// The format texts a source file fixes: the argument of every
// Format::constant call, and every named text constant whose name ends in
// "Format". An argument may join string literals, text constants of the
// sources (k...), std::string(...) and numbers (std::to_string(...), read
// as 1); one that uses a parameter of its function is expanded at every call
// of that function with a literal.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kavri::test {

struct FoundFormat {
    std::string file;
    int line = 0;
    std::string text;   // the format text, as the program parses it
    std::string error;  // not empty: the argument could not be read
};

// Text constants (k... = "..." "...";) of a source text, by name.
using TextConstants = std::map<std::string, std::string>;
TextConstants textConstants(const std::string& source);

// The format texts of one source text; constants holds those of every file.
std::vector<FoundFormat> formatTexts(const std::string& file, const std::string& source,
                                     const TextConstants& constants);

}  // namespace kavri::test
