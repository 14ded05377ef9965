/*
 * Turns the command tail into a status and table entries. The first word alone decides between
 * help, an empty line and substitutions, and the first two return before the table is touched.
 * Otherwise a left-to-right scan stops at each "=" outside quotes, looks back for the keyword and
 * ahead for the value, and adds the pair to the table. The scan also marks the columns it has
 * used; the last pass looks for words with unmarked columns, so it must follow the whole scan.
 */
#include "cmdline/command_line.h"

#include <string>
#include <vector>

#include "cmdline/attach_status.h"
#include "cmdline/stop_status.h"
#include "cmdline/stray_word.h"
#include "common/stop.h"

namespace kavri {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == ',';
}
bool isQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view firstWord(std::string_view tail) {
    std::size_t begin = 0;
    while (begin < tail.size() && isSeparator(tail[begin])) ++begin;
    std::size_t end = begin;
    while (end < tail.size() && !isSeparator(tail[end])) ++end;
    return tail.substr(begin, end - begin);
}

// The word that ends before position equals, blanks between allowed.
std::string_view keywordBefore(std::string_view tail, std::size_t equals) {
    // Backs over the blanks, then over the word. Stopping at "=" too makes the second keyword in
    // A=B=C the B, not A=B.
    std::size_t end = equals;
    while (end > 0 && isSeparator(tail[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && !isSeparator(tail[begin - 1]) && tail[begin - 1] != '=') --begin;
    return tail.substr(begin, end - begin);
}

bool isHelpWord(std::string_view word) {
    // front() needs at least one character; refuseStrayWord passes only words that begin at a
    // non-blank.
    return word.front() == '?' || word == "--help" || word == "-h" || word == "--version";
}

// A word that is part of no assignment (columns not used) and is not a help
// word: the user gave a file name without its keyword.
void refuseStrayWord(std::string_view tail, const std::vector<bool>& used) {
    std::size_t pos = 0;
    while (pos < tail.size()) {
        if (isSeparator(tail[pos])) {
            ++pos;
            continue;
        }
        const std::size_t begin = pos;
        bool stray = false;
        for (; pos < tail.size() && !isSeparator(tail[pos]); ++pos) {
            // One unmarked column is enough: in I="a b"c the quoted part is marked but the c is
            // not, so the word b"c is refused.
            if (!used[pos]) stray = true;
        }
        const std::string_view word = tail.substr(begin, pos - begin);
        if (stray && !isHelpWord(word)) {
            throw StrayWord(std::string(word));
        }
    }
}

void markUsed(std::vector<bool>& used, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end && i < used.size(); ++i) used[i] = true;
}

}  // namespace

int16_t readCommandLine(std::string_view tail, SubstitutionTable& table) {
    const std::string_view first = firstWord(tail);
    if (first.empty()) return kStatusEmptyCommandLine;
    if (first == "??" || first == "--version") return kStatusHelpWithVersion;
    if (first.front() == '?' || first == "--help" || first == "-h") return kStatusHelp;

    std::vector<bool> used(tail.size(), false);
    std::size_t pos = 0;
    while (pos < tail.size()) {
        if (tail[pos] != '=') {
            ++pos;
            continue;
        }
        const std::string_view keyword = keywordBefore(tail, pos);
        // The keyword is a view into tail, even when empty, so the pointer difference is its
        // column.
        const auto keywordStart = static_cast<std::size_t>(keyword.data() - tail.data());
        markUsed(used, keywordStart, pos + 1);
        std::size_t valueStart = pos + 1;
        while (valueStart < tail.size() && isSeparator(tail[valueStart])) ++valueStart;
        std::string_view value;
        std::size_t next = pos + 1;
        if (valueStart < tail.size() && isQuote(tail[valueStart])) {
            // A quoted value runs to its closing quote (or the end of the
            // tail); an "=" inside it is part of the value.
            const std::size_t close = tail.find(tail[valueStart], valueStart + 1);
            const std::size_t valueEnd = close == std::string_view::npos ? tail.size() : close;
            value = tail.substr(valueStart + 1, valueEnd - valueStart - 1);
            next = valueEnd == tail.size() ? tail.size() : valueEnd + 1;
            // The quotes and the blanks between them are marked too, otherwise the words inside
            // would count as stray.
            markUsed(used, valueStart, next);
        } else {
            std::size_t valueEnd = valueStart;
            while (valueEnd < tail.size() && !isSeparator(tail[valueEnd])) ++valueEnd;
            value = tail.substr(valueStart, valueEnd - valueStart);
            markUsed(used, valueStart, valueEnd);
        }
        if (!table.add(keyword, value)) {
            throw ProgramStop("TO MANY FILE SUBSTITUTIONS ON COMMAND LINE", kExitStatusRefused);
        }
        pos = next;
    }
    refuseStrayWord(tail, used);
    return kStatusDefaultUsed;
}

}  // namespace kavri
