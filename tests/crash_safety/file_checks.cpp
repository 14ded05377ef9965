/*
 * Runs rbxmnt commands inside the test process, with string streams for input and output, and
 * turns the text they print, or the lines of a writer, into values a test can compare.
 */
#include "file_checks.h"

#include <sstream>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "rbxmnt/program.h"

namespace kavri::test {

CheckOutcome rbxmntCheck(const std::filesystem::path& file) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CheckOutcome c;
    c.status = rbxmnt::runRbxmnt({"check", file.string()}, in, out, err);
    std::istringstream lines(out.str());
    std::string line;
    // Each line is taken to begin with the file name and two more characters, which are cut off: 7
    // characters for a name of 5. On a shorter line substr throws.
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line.substr(file.string().size() + 2));
    // The last line is the summary and not a problem.
    if (!all.empty()) all.pop_back();
    c.problems = all;
    return c;
}

std::string rbxmntPrint(const std::filesystem::path& file, const std::string& pathname) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = rbxmnt::runRbxmnt({"print", file.string(), pathname}, in, out, err);
    return "status " + std::to_string(status) + "\n" + out.str();
}

std::vector<crash::Store> reportedStores(const std::vector<std::string>& lines) {
    std::vector<crash::Store> stores;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word;
        crash::Store s;
        // "stored 5 2" gives series 5, generation 2; a line with another first word or a number
        // missing is passed over.
        if (in >> word && word == "stored" && in >> s.n >> s.gen) stores.push_back(s);
    }
    return stores;
}

}  // namespace kavri::test
