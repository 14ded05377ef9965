/*
 * Sorts the problem lines of a file check into kinds of damage that a kill accounts for. explain
 * first turns away lines about a series other than the one being stored, then tries a fixed table
 * of patterns and returns the kind of the first that fits. layoutCutShort answers a separate
 * question about the whole list: whether the file never got past its layout.
 */
#include "damage_causes.h"

#include <algorithm>
#include <regex>

namespace kavri::test {

namespace {

struct Explained {
    const char* kind;
    std::regex pattern;
};

const std::vector<Explained>& explainedDamage() {
    // Built at the first call and kept, so the patterns are compiled once and not for each problem
    // line.
    static const std::vector<Explained> table = {
        {"entry beyond the stale file size",
         std::regex(R"(.*: information block address \d+ lies outside the records)")},
        {"record count behind the bins",
         std::regex(R"(number of records \(permanent word 2\) is (\d+); the bins give \d+)")},
        {"bin written, not yet handed out in the permanent section",
         std::regex(R"(the bin at \d+ is not handed out but holds data)")},
        {"hash-table word written before the permanent section",
         std::regex(
             R"(hash code \d+ leads to \d+, which is not a bin of the file or is on another chain)")},
        {"chain link written before the permanent section",
         std::regex(
             R"(bin \d+ word \d+: the chain continues at \d+, which is not a bin of the file or is on another chain)")},
        {"block link written before the permanent section",
         std::regex(
             R"(the bin at \d+ links to a block of bins at \d+, which is not a block of the file)")},
        {"bin entry and information block from different writes",
         std::regex(R"(.*: the bin entry and the information block disagree)")},
    };
    return table;
}

}  // namespace

// An empty list also gives true, so the caller has to know already that the check failed.
bool layoutCutShort(const std::vector<std::string>& problems) {
    return std::all_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p == "the file is empty" ||
               p == "file size (permanent word 6) 0 ends before the first block of bins";
    });
}

std::string explain(const std::string& problem, const std::optional<crash::Store>& cut) {
    const std::size_t colon = problem.find(": ");
    if (problem.rfind("/CRASH/", 0) == 0 && colon != std::string::npos) {
        // The closing slash keeps S7 from matching S70. Without a cut store the part is "?", which
        // partB never produces, so a line naming a series stays unexplained.
        const std::string b = "/CRASH/" + (cut ? crash::partB(cut->n) : "?") + "/";
        if (problem.rfind(b, 0) != 0) return {};
    }
    for (const Explained& e : explainedDamage()) {
        // regex_match has to cover the whole line; a known phrase inside a longer message does not
        // count.
        if (std::regex_match(problem, e.pattern)) return e.kind;
    }
    return {};
}

}  // namespace kavri::test
