// Normalising a database file name. The extension and upper-case rules apply
// to the last path component only; directories stay as given. Database files
// are often copied from systems whose file names ignore case, so an existing
// file whose name differs from the normalised one only in case is the file
// meant.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "platform/file_queries.h"

namespace kavri {

namespace {

constexpr std::string_view kDefaultExtension = ".RBX";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool exists(const std::string& name) {
    return pathExists(std::filesystem::path(name));
}

// The entry of the directory whose name equals leaf ignoring case: the one
// spelt as typed when there is one, else the first in name order.
std::optional<std::string> caseMatch(const std::string& directory, std::string_view leaf,
                                     std::string_view typed) {
    const std::filesystem::path where = directory.empty() ? "." : directory;
    std::vector<std::string> found;
    for (const std::string& name : directoryNames(where)) {
        if (equalIgnoringCase(name, leaf)) {
            found.push_back(name);
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    std::sort(found.begin(), found.end());
    const auto asTyped = std::find(found.begin(), found.end(), typed);
    return asTyped != found.end() ? *asTyped : found.front();
}

}  // namespace

void ZFNAME(std::string_view CNAME, std::string& CFULL, int& NFULL, bool& LEXIST) {
    int first = 0;
    int last = 0;
    NBLIMS(CNAME, first, last);
    CFULL.clear();
    NFULL = 0;
    LEXIST = false;
    if (first == 0) {
        return;
    }
    const std::string name(CNAME.substr(static_cast<std::size_t>(first - 1),
                                        static_cast<std::size_t>(last - first + 1)));
    const std::size_t slash = name.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string typed = slash == std::string::npos ? name : name.substr(slash + 1);
    if (typed.find('.') == std::string::npos) {
        typed += kDefaultExtension;
    }
    std::string leaf = typed;
    UPPERC(leaf);

    CFULL = directory + leaf;
    if (exists(CFULL)) {
        LEXIST = true;
    } else if (const auto match = caseMatch(directory, leaf, typed)) {
        CFULL = directory + *match;
        LEXIST = true;
    }
    NFULL = static_cast<int>(CFULL.size());
}

}  // namespace kavri
