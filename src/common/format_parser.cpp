/*
 * Parses a format text by recursive descent into a tree of nodes, then checks what one pass over
 * it would cost. A list reads items, an item may be a group, and a group reads a list again, all
 * moving one shared position forward. A method that returns false has already recorded the error,
 * and its callers pass the false straight up. After parsing, the outer parentheses are removed
 * first, because the reversion index and the data flags refer to the remaining top level.
 */
#include "common/format_parser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace kavri::format_detail {
namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Saturating sum and product for the expansion count of a pass.
long capped(long value) {
    // The cap is one above the limit, so a saturated count still fails the test in run.
    return std::min(value, kMaxExpansion + 1);
}
long cappedProduct(long a, long b) {
    if (a == 0 || b == 0) return 0;
    // Dividing first avoids forming a product that could overflow: with 10000 and 1000, 1000001 /
    // 1000 is 1000, and 10000 exceeds it, so the result saturates.
    return a > (kMaxExpansion + 1) / b ? kMaxExpansion + 1 : capped(a * b);
}

// Characters and steps one execution of the node costs.
long weight(const Node& node) {
    long unit = 1;
    switch (node.op) {
        case Op::Group:
            unit = 0;
            for (const Node& child : node.children) unit = capped(unit + weight(child));
            // An empty group still costs a step, so a large repeat count on it is not free.
            unit = std::max(unit, 1L);
            break;
        case Op::Literal:
            unit = std::max<long>(1, static_cast<long>(node.literal.size()));
            break;
        case Op::Skip:
        case Op::TabRight:
            unit = node.width;
            break;
        default:
            // A data descriptor without width has width 0 and would otherwise cost nothing.
            unit = isData(node.op) ? std::max(1, node.width) : 1;
            break;
    }
    // For 100(10X,I5) the group's unit is 10 + 5 = 15 and its weight 1500. Nested groups multiply
    // in the same way.
    return cappedProduct(node.repeat, unit);
}

// The start index applies to this level; groups found from there on are searched whole.
bool containsData(const std::vector<Node>& nodes, std::size_t from) {
    for (std::size_t i = from; i < nodes.size(); ++i) {
        if (isData(nodes[i].op)) return true;
        if (nodes[i].op == Op::Group && containsData(nodes[i].children, 0)) return true;
    }
    return false;
}

// Serves one run: pos_ and error_ are not reset. Methods returning bool have consumed their part
// of the text on true; on false error_ is set, which lets run dereference it.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::variant<Program, FormatError> run() {
        // An empty text also passes this test, since all_of is true for no characters.
        if (std::all_of(text_.begin(), text_.end(), [](char c) { return c == ' '; })) {
            return FormatError{"format is empty", 1};
        }
        Program program;
        if (!parseList(program.nodes, 0, false)) return *error_;
        unwrapOuterParentheses(program.nodes);
        // Each later group overwrites the index, so the last top-level group wins, and 0 stays
        // when there is none. In (I5,2(F8.2),3X) the items are I5, the group and 3X, so reversion
        // is 1.
        for (std::size_t i = 0; i < program.nodes.size(); ++i) {
            if (program.nodes[i].op == Op::Group) program.reversion = i;
        }
        program.hasData = containsData(program.nodes, 0);
        program.reversionHasData = containsData(program.nodes, program.reversion);
        long total = 0;
        for (const Node& node : program.nodes) total = capped(total + weight(node));
        if (total > kMaxExpansion) {
            return FormatError{"format expands to more than " + std::to_string(kMaxExpansion) +
                                   " characters or steps",
                               1};
        }
        return program;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::optional<FormatError> error_;

    // Always returns false, so a caller can return its result directly. The first error is kept,
    // and the 0-based offset becomes a 1-based column.
    bool fail(std::string message, std::size_t at) {
        if (!error_) error_ = FormatError{std::move(message), static_cast<int>(at) + 1};
        return false;
    }

    // Next non-blank character, upper case; '\0' at the end of the text.
    char peek() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        // Skipping blanks moves pos_ itself, so a position taken after a peek is that of the
        // character returned. Literal and Hollerith text must be read from text_ directly, because
        // blanks and case count there.
        return pos_ < text_.size() ? upper(text_[pos_]) : '\0';
    }

    // Unsigned decimal number at the current position (blanks between digits
    // are ignored); saturates far above every limit.
    long number() {
        // Callers check for a digit first, since no digits at all would also give 0. After each
        // peek pos_ stands on the digit, so "1 0X" reads as 10.
        long value = 0;
        while (isDigit(peek())) {
            value = std::min(value * 10 + (text_[pos_] - '0'), 1000000000L);
            ++pos_;
        }
        return value;
    }

    bool inRange(long value, long low, long high, const std::string& what, std::size_t at) {
        if (value >= low && value <= high) return true;
        return fail(what + " must be " + std::to_string(low) + " to " + std::to_string(high), at);
    }

    // A required number at the current position, within low..high.
    bool requiredNumber(long low, long high, const std::string& what, int& out) {
        // The output is written only after the range check, so a failed call leaves the node's
        // default in place.
        if (!isDigit(peek())) return fail(what + " expected", pos_);
        const std::size_t at = pos_;
        long value = number();
        if (!inRange(value, low, high, what, at)) return false;
        out = static_cast<int>(value);
        return true;
    }

    // The text was "( ... )" as a whole: its items are the top level.
    void unwrapOuterParentheses(std::vector<Node>& nodes) {
        std::size_t first = text_.find_first_not_of(' ');
        // A single group is not enough: 2(I5) is also one group, but its repeat count must be
        // kept. The first character tells them apart. For (I5)(I6) there are two nodes, and
        // nothing is removed.
        if (nodes.size() != 1 || nodes[0].op != Op::Group || first == std::string_view::npos ||
            text_[first] != '(') {
            return;
        }
        // The children are moved out first because they live inside the vector that is about to be
        // replaced.
        std::vector<Node> inner = std::move(nodes[0].children);
        nodes = std::move(inner);
    }

    // Items up to the closing parenthesis of a group (consumed) or, at the top
    // level, to the end of the text.
    bool parseList(std::vector<Node>& out, int depth, bool inGroup) {
        // Only a group may be empty; at the top level run has already turned away a blank text.
        if (inGroup && peek() == ')') {
            ++pos_;
            return true;
        }
        for (;;) {
            if (!parseItem(out, depth)) return false;
            char c = peek();
            if (c == ',') {
                ++pos_;
                c = peek();
                // A comma promises another item, so one before a closing parenthesis or the end is
                // an error.
                if (c == ')' || c == '\0')
                    return fail("edit descriptor expected after comma", pos_);
                continue;
            }
            if (c == ')') {
                if (!inGroup) return fail("unexpected right parenthesis", pos_);
                ++pos_;
                return true;
            }
            if (c == '\0') return inGroup ? fail("missing right parenthesis", pos_) : true;
            // Any other item follows without a comma ('/' and ':' need none).
        }
    }

    // Reads an optional sign and number before the letter, because the letter decides what the
    // number means: a scale factor for P, a distance for X, a text length for H, and a repeat
    // count for the rest.
    bool parseItem(std::vector<Node>& out, int depth) {
        char c = peek();
        const std::size_t start = pos_;
        bool negative = false;
        bool signedNumber = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            signedNumber = true;
            ++pos_;
            if (!isDigit(peek())) return fail("scale factor expected after the sign", start);
        }
        if (!isDigit(peek())) return parseUncounted(out, depth, c, start);

        const long count = number();
        const char letter = peek();
        const std::size_t letterPos = pos_;
        // This keeps the sign from being silently lost in texts such as -3X.
        if (signedNumber && letter != 'P') {
            return fail("a signed number must be a scale factor (kP)", start);
        }
        Node node;
        node.column = static_cast<int>(start) + 1;
        switch (letter) {
            case 'P':
                ++pos_;
                if (!inRange(count, 0, kMaxScale, "scale factor", start)) return false;
                node.op = Op::Scale;
                // The scale goes into width, so repeat stays 1 and the weight counts a single
                // step.
                node.width = static_cast<int>(negative ? -count : count);
                out.push_back(std::move(node));
                return true;
            case 'X':
                ++pos_;
                if (!inRange(count, 1, kMaxWidth, "blank count", start)) return false;
                node.op = Op::Skip;
                node.width = static_cast<int>(count);
                out.push_back(std::move(node));
                return true;
            case 'H':
                // Steps past the H alone, without a peek, because a blank right after it belongs
                // to the text.
                ++pos_;
                if (!inRange(count, 1, kMaxWidth, "Hollerith count", start)) return false;
                return hollerith(out, static_cast<int>(count), start);
            default:
                break;
        }
        // The repeat range is checked only now, as 0P is valid while a repeat count of 0 is not.
        if (!inRange(count, 1, kMaxRepeat, "repeat count", start)) return false;
        const int repeat = static_cast<int>(count);
        if (letter == '/') {
            ++pos_;
            node.op = Op::Slash;
            node.repeat = repeat;
            out.push_back(std::move(node));
            return true;
        }
        if (letter == '(') return group(out, depth, repeat, start);
        if (isDataLetter(letter)) return dataDescriptor(out, letter, repeat, start);
        // Descriptors that take no repeat count end here, for example 3T5, 2: or a number before a
        // quoted literal.
        return fail("edit descriptor expected after the number", letterPos);
    }

    static bool isDataLetter(char c) {
        // Must match the switch in dataDescriptor: its default case takes L, so a letter added
        // here alone would be parsed as L.
        return c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'A' || c == 'L';
    }

    bool parseUncounted(std::vector<Node>& out, int depth, char c, std::size_t start) {
        Node node;
        node.column = static_cast<int>(start) + 1;
        // Groups, literals and data descriptors step past their first character themselves, so
        // they are handed over before pos_ moves. The end of the text is also caught before that
        // step, which keeps pos_ within the text.
        if (c == '(') return group(out, depth, 1, start);
        if (c == '\'' || c == '"') return literal(out, start);
        if (isDataLetter(c)) return dataDescriptor(out, c, 1, start);
        if (c == '\0') return fail("edit descriptor expected", start);
        ++pos_;
        switch (c) {
            case '/':
                node.op = Op::Slash;
                break;
            case ':':
                node.op = Op::Colon;
                break;
            case 'X':  // X alone is 1X
                node.op = Op::Skip;
                node.width = 1;
                break;
            case 'T': {
                const char next = peek();
                node.op = Op::Tab;
                std::string what = "tab column";
                if (next == 'L' || next == 'R') {
                    ++pos_;
                    node.op = next == 'L' ? Op::TabLeft : Op::TabRight;
                    what = "tab distance";
                }
                // The lower bound of 1 matters for Tc, because movePosition subtracts 1 to get a
                // 0-based column.
                if (!requiredNumber(1, kMaxWidth, what, node.width)) return false;
                break;
            }
            case 'B': {
                const char next = peek();
                if (next != 'N' && next != 'Z') return fail("BN or BZ expected", start);
                ++pos_;
                node.op = next == 'N' ? Op::BlankNull : Op::BlankZero;
                break;
            }
            case 'S': {
                const char next = peek();
                // S alone and SS both keep this operation; a P directly after S is taken as SP.
                node.op = Op::SignDefault;
                if (next == 'P' || next == 'S') {
                    ++pos_;
                    if (next == 'P') node.op = Op::SignPlus;
                }
                break;
            }
            case 'P':
                return fail("scale factor needs its number (kP)", start);
            case 'H':
                return fail("Hollerith text needs its count (nH)", start);
            default:
                // Quotes the character from the text, not the upper-case copy in c, so the message
                // shows what was written.
                return fail(std::string("unknown edit descriptor '") + text_[start] + "'", start);
        }
        out.push_back(std::move(node));
        return true;
    }

    bool group(std::vector<Node>& out, int depth, int repeat, std::size_t start) {
        ++pos_;  // the left parenthesis
        // Checked before descending, so it bounds the recursion here and in the later walks by
        // weight and containsData. Outer parentheses count as one level, although they are removed
        // afterwards.
        if (depth + 1 > kMaxNesting) return fail("parentheses nested too deeply", start);
        Node node;
        node.op = Op::Group;
        node.repeat = repeat;
        node.column = static_cast<int>(start) + 1;
        // parseList also consumes the closing parenthesis, so the next item starts right behind
        // the group.
        if (!parseList(node.children, depth + 1, true)) return false;
        out.push_back(std::move(node));
        return true;
    }

    bool literal(std::vector<Node>& out, std::size_t start) {
        const char quote = text_[pos_++];
        Node node;
        node.op = Op::Literal;
        node.column = static_cast<int>(start) + 1;
        for (;;) {
            if (pos_ >= text_.size()) return fail("unterminated literal", start);
            const char ch = text_[pos_++];
            if (ch == quote) {
                // A doubled quote stands for one: 'don''t' gives don't. Only the opening kind ends
                // the literal, so "it's" needs no doubling.
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    node.literal += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            node.literal += ch;
        }
        out.push_back(std::move(node));
        return true;
    }

    bool hollerith(std::vector<Node>& out, int count, std::size_t start) {
        const auto n = static_cast<std::size_t>(count);
        // pos_ is at most the text's size here, so the unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < n) return fail("Hollerith text shorter than its count", start);
        Node node;
        node.op = Op::Literal;
        node.column = static_cast<int>(start) + 1;
        // Quotes, commas and parentheses within the count are plain text; parsing resumes right
        // after the last counted character.
        node.literal = std::string(text_.substr(pos_, n));
        pos_ += n;
        out.push_back(std::move(node));
        return true;
    }

    bool dataDescriptor(std::vector<Node>& out, char letter, int repeat, std::size_t start) {
        ++pos_;  // the letter
        Node node;
        node.repeat = repeat;
        node.column = static_cast<int>(start) + 1;
        switch (letter) {
            case 'I':
                node.op = Op::Integer;
                if (!requiredNumber(1, kMaxWidth, "field width", node.width)) return false;
                if (peek() == '.') {
                    ++pos_;
                    const std::size_t at = pos_;
                    if (!requiredNumber(0, kMaxWidth, "minimum digits", node.digits)) return false;
                    // I5.3 passes and I3.5 fails, whatever value would later be written.
                    if (node.digits > node.width) {
                        return fail("minimum digits exceed the field width", at);
                    }
                }
                break;
            case 'F':
            case 'E':
            case 'D':
                if (letter == 'E' && (peek() == 'N' || peek() == 'S')) {
                    return fail("unsupported edit descriptor", start);
                }
                node.op = letter == 'F' ? Op::Fixed : Op::Exponent;
                node.exponentLetter = letter;
                if (!requiredNumber(1, kMaxWidth, "field width", node.width)) return false;
                if (peek() != '.') return fail("decimal point expected", pos_);
                ++pos_;
                if (!requiredNumber(0, kMaxWidth, "decimals", node.digits)) return false;
                // Only the letter E takes an exponent part, so F8.2E10.3 is read as two items even
                // without a comma. After Ew.d an E followed by a number belongs to the same
                // descriptor, as in E12.4E3. Telling the cases apart needs a look past the E,
                // hence the saved position.
                if (letter == 'E' && peek() == 'E') {
                    const std::size_t save = pos_;
                    ++pos_;
                    if (isDigit(peek())) {
                        if (!requiredNumber(1, kMaxWidth, "exponent digits", node.exponentDigits)) {
                            return false;
                        }
                    } else {
                        pos_ = save;  // the E starts the next item
                    }
                }
                break;
            case 'A':
                node.op = Op::Text;
                // Without a number width stays 0, which marks an A that has no width of its own.
                if (isDigit(peek()) && !requiredNumber(1, kMaxWidth, "field width", node.width)) {
                    return false;
                }
                break;
            default:  // 'L'
                node.op = Op::Logical;
                if (!requiredNumber(1, kMaxWidth, "field width", node.width)) return false;
                break;
        }
        out.push_back(std::move(node));
        return true;
    }
};

}  // namespace

std::variant<Program, FormatError> parseProgram(std::string_view text) {
    // The parser only views the text while it runs, and literals are copied into the nodes, so the
    // program does not depend on the text afterwards.
    return Parser(text).run();
}

}  // namespace kavri::format_detail
