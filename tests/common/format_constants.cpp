/*
 * Collects the format texts that C++ source passes to Format::constant by scanning the source as
 * text. textConstants gathers the string constants whose names begin with k; formatTexts lays them
 * over those its caller supplies and evaluates the argument of each call with them. Where an
 * argument depends on the one parameter of a function around it, the text becomes a pattern that
 * is filled in at each call of that function. An argument that cannot be resolved is returned as
 * an entry with an error, not dropped. Comments are blanked without changing the length, so
 * positions and line numbers remain those of the source.
 */
#include "common/format_constants.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

namespace kavri::test {

namespace {

// A control character, so that it is not mistaken for a character of an ordinary format text.
// expandBuilder replaces exactly one of them.
constexpr char kParameter = '\x01';  // where a builder's argument goes

// The source with its comments blanked (line ends kept), string and
// character literals untouched.
std::string withoutComments(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            // Skips the literal so that slashes inside it do not start a comment. A backslash
            // takes the next character with it, so an escaped quote does not end the literal; i
            // stops on the closing quote and the outer loop steps over it.
            for (++i; i < s.size() && s[i] != c; ++i) {
                if (s[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            for (; i < s.size() && s[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            for (; i < end; ++i) {
                if (s[i] != '\n') out[i] = ' ';
            }
            // The inner loop stops one past the comment and the outer loop adds one more; without
            // this step the character right after the comment would be skipped.
            --i;
        }
    }
    return out;
}

// From the opening parenthesis at open, the position of its closing one.
std::optional<std::size_t> closing(const std::string& s, std::size_t open) {
    // open must be the position of the parenthesis itself, so that the first step raises the depth
    // to 1. For "(a(b)c)" the depth goes 1, 2, 1, 0 and the result is 6. Parentheses inside
    // literals are not counted.
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i) {
                if (s[i] == '\\') ++i;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The text an expression of literals, constants, std::string(...),
// std::to_string(...) (read as 1) and + stands for; parameter (when given)
// becomes kParameter.
std::optional<std::string> evaluate(const std::string& e, const TextConstants& constants,
                                    const std::string& parameter) {
    // Joining is the only operation known here, so blanks, plus signs and parentheses can simply
    // be skipped. Anything else that is not a literal or a known name, such as a digit or a comma,
    // gives no result at all rather than a partial text.
    std::string text;
    for (std::size_t i = 0; i < e.size();) {
        const char c = e[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '+' || c == '(' || c == ')') {
            ++i;
        } else if (c == '"') {
            for (++i; i < e.size() && e[i] != '"'; ++i) {
                // The backslash is dropped and the character after it taken, so an escaped quote
                // adds a quote and does not end the literal.
                if (e[i] == '\\' && i + 1 < e.size()) ++i;
                text += e[i];
            }
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            // Colons belong to the name, so that std::string is read in one piece.
            std::size_t j = i;
            while (j < e.size() &&
                   (std::isalnum(static_cast<unsigned char>(e[j])) || e[j] == '_' || e[j] == ':')) {
                ++j;
            }
            const std::string name = e.substr(i, j - i);
            i = j;
            // Only the name is dropped; the parentheses after it are skipped as usual, so
            // std::string("A") gives A.
            if (name == "std::string") continue;
            if (name == "std::to_string") {
                // A number put into the text: any one must give a format.
                const std::size_t open = e.find('(', i);
                const auto close = open == std::string::npos ? std::nullopt : closing(e, open);
                if (!close) return std::nullopt;
                text += '1';
                // Goes on behind the closing parenthesis, so the argument is never evaluated and
                // may be any expression, with names unknown here.
                i = *close + 1;
                continue;
            }
            // Looked up before the constants, as a parameter hides a constant of the same name. An
            // empty parameter means that there is none.
            if (!parameter.empty() && name == parameter) {
                text += kParameter;
            } else if (const auto it = constants.find(name); it != constants.end()) {
                text += it->second;
            } else {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return text;
}

int lineAt(const std::string& s, std::size_t pos) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'));
}

// The function whose body holds pos, when it takes one parameter: its name,
// the parameter's name and where its name stands.
struct Builder {
    std::string name;
    std::string parameter;
    // Lets expandBuilder tell the definition from the calls, which look the same up to the
    // parenthesis.
    std::size_t at = 0;
};

std::optional<Builder> enclosingBuilder(const std::string& s, std::size_t pos) {
    // Group 1 is the function's name, group 2 the whole parameter and group 3 its name. From
    // "std::string row(const std::string& unit) {" come row and unit.
    static const std::regex header(R"((\w+)\(([^()]*\s[*&]?(\w+))\)\s*(const\s*)?\{)");
    std::optional<Builder> last;
    const std::string before = s.substr(0, pos);
    for (auto it = std::sregex_iterator(before.begin(), before.end(), header);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // A comma means more than one parameter, while a pattern has room for one argument only.
        if (m[2].str().find(',') != std::string::npos) continue;
        // Overwritten by each later match, so the header nearest before pos is the one returned.
        last = Builder{m[1].str(), m[3].str(), static_cast<std::size_t>(m.position(1))};
    }
    return last;
}

void expandBuilder(const std::string& file, const std::string& s, const Builder& b,
                   const std::string& pattern, const TextConstants& constants,
                   std::vector<FoundFormat>& found) {
    // The word boundary keeps a longer name that ends in this one from matching. The name consists
    // of word characters only, so it needs no escaping.
    const std::regex call("\\b" + b.name + "\\(");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator();
         ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        if (at == b.at) continue;
        const std::size_t open = at + b.name.size();
        const auto close = closing(s, open);
        const auto argument =
            close ? evaluate(s.substr(open + 1, *close - open - 1), constants, "") : std::nullopt;
        // The line is that of the call, where the argument stands, not that of the
        // Format::constant inside the builder.
        FoundFormat f{file, lineAt(s, at), "", ""};
        if (argument) {
            f.text = pattern;
            // find cannot fail here, because formatTexts passes on only patterns with exactly one
            // marker. A marker between "(" and ")" with the argument "F8.2" gives "(F8.2)".
            f.text.replace(f.text.find(kParameter), 1, *argument);
        } else {
            f.error = "a call of " + b.name + " whose argument is not a text constant";
        }
        found.push_back(f);
    }
}

}  // namespace

TextConstants textConstants(const std::string& source) {
    const std::string s = withoutComments(source);
    TextConstants constants;
    // Works outwards from each equals sign: a literal must follow it, and the name is read
    // backwards from it. The second sign of a comparison with a literal has no name directly
    // before it, so the length test below drops it.
    for (std::size_t eq = s.find('='); eq != std::string::npos; eq = s.find('=', eq + 1)) {
        std::size_t begin = s.find_first_not_of(" \t\n", eq + 1);
        if (begin == std::string::npos || s[begin] != '"') continue;
        std::size_t nameEnd = eq;
        while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(s[nameEnd - 1]))) --nameEnd;
        std::size_t nameBegin = nameEnd;
        while (nameBegin > 0 && (std::isalnum(static_cast<unsigned char>(s[nameBegin - 1])) ||
                                 s[nameBegin - 1] == '_')) {
            --nameBegin;
        }
        const std::string name = s.substr(nameBegin, nameEnd - nameBegin);
        const std::size_t end = s.find(';', begin);
        if (name.size() < 2 || name[0] != 'k' || end == std::string::npos) continue;
        // Only literals may stand between the = and the ; of a text constant.
        if (const auto text = evaluate(s.substr(begin, end - begin), {}, "")) {
            // A name defined twice in a source keeps the later text.
            constants[name] = *text;
        }
    }
    return constants;
}

std::vector<FoundFormat> formatTexts(const std::string& file, const std::string& source,
                                     const TextConstants& constants) {
    const std::string s = withoutComments(source);
    const TextConstants local = textConstants(source);
    TextConstants known = constants;
    // Constants of the source itself replace those of the same name from the caller.
    for (const auto& [name, text] : local) known[name] = text;

    std::vector<FoundFormat> found;
    for (const auto& [name, text] : local) {
        // A constant whose name ends in Format is listed even if no call uses it. Its line is 0,
        // because the map keeps no positions.
        if (name.ends_with("Format")) found.push_back({file, 0, text, ""});
    }
    static constexpr std::string_view kUse = "Format::constant(";
    for (std::size_t at = s.find(kUse); at != std::string::npos; at = s.find(kUse, at + 1)) {
        // kUse ends with the parenthesis, so its last character is the opening one that closing
        // needs.
        const std::size_t open = at + kUse.size() - 1;
        const bool partOfName =
            at > 0 && (std::isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_');
        const std::size_t before = s.find_last_not_of(" \t\n", at == 0 ? 0 : at - 1);
        // When the word before ends in Format, this is the definition, with its return type in
        // front, and not a call. before points at the final t, so the six letters start at before
        // - 5; the test for 5 keeps that from wrapping below zero.
        const bool definition =
            before != std::string::npos && before >= 5 && s.compare(before - 5, 6, "Format") == 0;
        if (partOfName || definition) continue;
        const auto close = closing(s, open);
        if (!close) {
            found.push_back({file, lineAt(s, at), "", "an unterminated Format::constant call"});
            continue;
        }
        const std::string argument = s.substr(open + 1, *close - open - 1);
        // Tried without a parameter first. Only an argument that constants alone cannot resolve
        // leads to the search for a builder.
        if (const auto text = evaluate(argument, known, "")) {
            found.push_back({file, lineAt(s, at), *text, ""});
            continue;
        }
        const auto builder = enclosingBuilder(s, at);
        const auto pattern = builder ? evaluate(argument, known, builder->parameter) : std::nullopt;
        // Two markers are refused as well, since filling in one would leave the other in the text.
        if (!pattern || std::count(pattern->begin(), pattern->end(), kParameter) != 1) {
            found.push_back({file, lineAt(s, at), "",
                             "a Format::constant argument that is not made of text constants"});
            continue;
        }
        // Adds one entry for each call of the builder, so a single Format::constant may yield
        // several texts.
        expandBuilder(file, s, *builder, *pattern, known, found);
    }
    return found;
}

}  // namespace kavri::test
