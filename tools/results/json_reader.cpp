/*
 * Reads JSON as a pull parser: the caller asks for the value it expects and the reader scans it
 * directly from a block of bytes, building no tree. The block is either the whole text in memory
 * or a buffer refilled from a stream; at_ and end_ bound its unread part, and before_ counts the
 * bytes of earlier blocks. peek() classifies the next value by its first byte, the typed readers
 * consume it, and the begin and next methods walk objects and arrays. Syntax faults are reported
 * by byte offset through notJson, values of the wrong kind by their path in steps_ through fail.
 */
#include "results/json_reader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace kavri::results {

namespace {

constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Whether a byte of the word is a quote, a backslash, a control character
// or a byte of 0x80 or more: where a string's plain run stops.
bool stopsRun(std::uint64_t w) {
    // A zero byte minus one borrows and sets its high bit, while ~v rules out bytes that had it
    // set already. XOR with a repeated character turns a match into a zero byte. A borrow can
    // wrongly mark the byte above a real match, but only whether anything was marked is asked, so
    // the answer stays exact.
    const auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return (zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\')) |
            ((w - kOnes * 0x20) & ~w & kHighs) | (w & kHighs)) != 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// "~" and "/" escaped as a JSON pointer wants them.
void appendToken(std::string& out, std::string_view key) {
    // One pass over the key, so the "~" of an escape just written is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

// The code must be at most 0x10FFFF and no surrogate; callers put kReplacement in place of others.
// For example 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Stands in for malformed UTF-8 and unpaired surrogates, so that a damaged string still reads
// instead of failing the whole text.
constexpr unsigned long kReplacement = 0xFFFD;

// Whether the text is a number as JSON writes one.
bool jsonNumber(std::string_view s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i > from;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == s.size();
}

}  // namespace

// Keeps only pointers into the text, which must therefore outlive the reader.
JsonReader::JsonReader(std::string_view text)
    : base_(text.data()), at_(text.data()), end_(text.data() + text.size()) {
    // Must not start empty: grow() doubles the size, and twice nothing would stay nothing.
    steps_.resize(8);
}

// A block of no bytes would make each read look like the end of the text, hence at least 1.
// Nothing is read yet: at_ equals end_, so the first look at a byte calls refill().
JsonReader::JsonReader(std::istream& in, std::size_t blockBytes)
    : in_(&in), block_(blockBytes == 0 ? 1 : blockBytes) {
    steps_.resize(8);
    base_ = at_ = end_ = block_.data();
}

// --- the lexer -------------------------------------------------------------

bool JsonReader::refill() {
    if (in_ == nullptr || !*in_) {
        return false;
    }
    // A capture is under way: save its part of this block before the read destroys it, and go on
    // from the start of the next one.
    if (record_ != nullptr) {
        record_->append(mark_, end_);
        mark_ = block_.data();
    }
    // Counts the block about to be replaced, which keeps offset() running on: 10 bytes into a
    // second block after a full one of 4096 it gives 4106.
    before_ += static_cast<std::size_t>(end_ - block_.data());
    in_->read(block_.data(), static_cast<std::streamsize>(block_.size()));
    const auto got = static_cast<std::size_t>(in_->gcount());
    if (in_->bad()) {
        throw ResultsError("cannot read it at byte " + std::to_string(before_));
    }
    at_ = block_.data();
    end_ = at_ + got;
    return got > 0;
}

std::size_t JsonReader::offset() const {
    return before_ + static_cast<std::size_t>(at_ - base_);
}

int JsonReader::peekByte() {
    if (at_ == end_ && !refill()) {
        return -1;
    }
    // Through unsigned char, so that a byte 0xFF gives 255 and not the -1 that means the end.
    return static_cast<unsigned char>(*at_);
}

char JsonReader::take() {
    if (at_ == end_ && !refill()) {
        notJson("the text ends before the value does");
    }
    return *at_++;
}

// Stops at the first byte that is not blank or at the end of the text. The end is no error here;
// the next peekByte() or take() deals with it.
void JsonReader::skipBlanksAndRefill() {
    for (;;) {
        // Indentation eight bytes at a time: the first byte that is no
        // space is the lowest one of the word that differs from spaces.
        while (end_ - at_ >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at_, 8);
            word ^= kEightSpaces;
            if (word == 0) {
                at_ += 8;
                continue;
            }
            // The count of equal leading bits in memory order, divided by 8, is the number of
            // spaces. On a little-endian machine three spaces and a quote leave 0x02 in the fourth
            // byte: 25 zero bits, so 3 bytes.
            at_ += (std::endian::native == std::endian::little ? std::countr_zero(word)
                                                               : std::countl_zero(word)) /
                   8;
            if (*at_ != '\n' && *at_ != '\r' && *at_ != '\t') {
                return;
            }
            // A line break or tab was found; past it the loop goes back to whole words, which
            // suits the indentation that tends to follow a line break.
            ++at_;
        }
        while (at_ != end_ && isBlank(*at_)) {
            ++at_;
        }
        if (at_ != end_ || !refill()) {
            return;
        }
    }
}

void JsonReader::expect(char c) {
    skipBlanks();
    if (take() != c) {
        // Back onto the offending byte so that the reported offset names it. This stays within the
        // block even after a refill, since take() has just advanced by one.
        --at_;
        notJson(std::string("expected '") + c + "'");
    }
}

// peek() judges a value by its first letter alone; the remaining letters are checked here.
void JsonReader::literal(std::string_view word) {
    for (char c : word) {
        if (take() != c) {
            notJson("expected " + std::string(word));
        }
    }
}

void JsonReader::notJson(const std::string& what) const {
    // In-memory text: the offset is from the text's start.
    throw ResultsError("not JSON (at byte " + std::to_string(offset()) + ": " + what + ")");
}

// The string's contents after its opening quote, up to and with the closing one.
void JsonReader::stringInto(std::string& out) {
    out.clear();
    for (;;) {
        const char* run = at_;
        // Eight bytes at a time while none needs attention; the byte loop below then finds the
        // exact stopping place or finishes the last few bytes of the block.
        for (std::uint64_t word = 0;
             end_ - at_ >= 8 && (std::memcpy(&word, at_, 8), !stopsRun(word));) {
            at_ += 8;
        }
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++at_;
        }
        // Must come before take(), which may refill the block that run points into.
        out.append(run, at_);
        const auto c = static_cast<unsigned char>(take());
        if (c == '"') {
            return;
        }
        if (c == '\\') {
            escapeInto(out);
        } else if (c < 0x20) {
            --at_;
            notJson("a control character in a string");
        } else if (c < 0x80) {
            out += static_cast<char>(c);  // the run stopped at the block's end
        } else {
            utf8Into(out, c);
        }
    }
}

// The escape after a backslash.
void JsonReader::escapeInto(std::string& out) {
    const char e = take();
    switch (e) {
        case '"':
        case '\\':
        case '/':
            out += e;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            --at_;
            notJson("an unknown escape in a string");
    }
    unsigned long code = hex4();
    if (code >= 0xD800 && code < 0xDC00) {
        // A high surrogate: its low half must follow as the next escape.
        if (peekByte() != '\\') {
            appendUtf8(out, kReplacement);
            return;
        }
        ++at_;
        if (peekByte() != 'u') {
            appendUtf8(out, kReplacement);
            escapeInto(out);
            return;
        }
        ++at_;
        const unsigned long low = hex4();
        if (low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else {
            appendUtf8(out, kReplacement);
            code = low;
        }
    }
    // Also catches a low surrogate that no high one preceded.
    appendUtf8(out, code >= 0xD800 && code < 0xE000 ? kReplacement : code);
}

unsigned long JsonReader::hex4() {
    unsigned long v = 0;
    for (int k = 0; k < 4; ++k) {
        const char h = take();
        int d = -1;
        if (h >= '0' && h <= '9') {
            d = h - '0';
        } else if (h >= 'a' && h <= 'f') {
            d = h - 'a' + 10;
        } else if (h >= 'A' && h <= 'F') {
            d = h - 'A' + 10;
        }
        if (d < 0) {
            --at_;
            notJson("a \\u escape without four hex digits");
        }
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return v;
}

// A byte of 0x80 or more and the rest of its UTF-8 sequence, checked.
void JsonReader::utf8Into(std::string& out, unsigned char lead) {
    // Bytes 80 to BF cannot lead a sequence, C0 and C1 could only begin overlong forms, and F5
    // upwards would pass U+10FFFF. Each such byte becomes one replacement character.
    int more = -1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
    }
    if (more < 0) {
        appendUtf8(out, kReplacement);
        return;
    }
    // The smallest code that needs this many bytes; anything below it is an overlong form, such as
    // E0 80 80 for 0.
    const unsigned long least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 more bytes. E2 82
    // AC goes 0x2, 0x82, 0x20AC.
    unsigned long code = lead & (0x3F >> more);
    for (; more > 0; --more) {
        const int next = peekByte();
        // The unexpected byte is left unread, so a closing quote right after a cut sequence still
        // ends the string. The end of the text, -1, lands here too, and stringInto() then reports
        // it.
        if (next < 0x80 || next > 0xBF) {
            // The sequence stops short: the bytes read so far are one fault.
            appendUtf8(out, kReplacement);
            return;
        }
        code = (code << 6) | (static_cast<unsigned long>(next) & 0x3F);
        ++at_;
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const bool valid = code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
    appendUtf8(out, valid ? code : kReplacement);
}

// The number's text: in the block where it ends there, in scratch_ where
// it runs over a block's end.
std::string_view JsonReader::numberText() {
    // Takes in any character a number may hold, in any order; jsonNumber() judges the whole
    // afterwards, so "1-2" is one malformed number. The view returned is good only until the block
    // or scratch_ is next overwritten.
    const auto inNumber = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    const char* run = at_;
    while (at_ != end_ && inNumber(*at_)) {
        ++at_;
    }
    std::string_view text(run, static_cast<std::size_t>(at_ - run));
    // The number may go on in the next block, and refill() would destroy its start, so it is
    // copied first: "12" at the end of one block and "3.5," in the next give "123.5". The loop
    // allows for a number spanning several small blocks. Text in memory has no next block.
    if (at_ == end_ && in_ != nullptr) {
        scratch_.assign(run, at_);
        while (refill()) {
            run = at_;
            while (at_ != end_ && inNumber(*at_)) {
                ++at_;
            }
            scratch_.append(run, at_);
            if (at_ != end_) {
                break;
            }
        }
        text = scratch_;
    }
    if (!jsonNumber(text)) {
        notJson("a malformed number");
    }
    return text;
}

// A number of at most 15 digits and no exponent that ends within the
// block, read in one pass: its digits as a whole number and the power of
// ten, both exact doubles, make a correctly rounded quotient. False, with
// nothing read, for any other.
bool JsonReader::shortNumberInBlock(double& value) {
    constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Room for the longest such number and the byte after it, so that no
    // step below looks for the block's end.
    if (end_ - at_ < 20) {
        return false;
    }
    const char* p = at_;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    // Characters below '0' wrap round to large unsigned values, so one comparison with 10 tests
    // both ends of the range.
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    const char* first = p;
    std::uint64_t digits = 0;
    if (*p == '0') {
        ++p;
    } else {
        // Stops at 16 digits, which cannot overflow 64 bits; a count of 16 is then refused below
        // and the number takes the long way.
        for (; digit(*p) < 10 && p - first < 16; ++p) {
            digits = digits * 10 + digit(*p);
        }
    }
    int count = static_cast<int>(p - first);
    int fraction = 0;
    if (*p == '.' && count > 0) {
        ++p;
        const char* from = p;
        for (; digit(*p) < 10 && count + (p - from) < 16; ++p) {
            digits = digits * 10 + digit(*p);
        }
        fraction = static_cast<int>(p - from);
        count += fraction;
        if (fraction == 0) {
            return false;
        }
    }
    // The number must end here after 1 to 15 digits.
    if (count == 0 || count > 15 || digit(*p) < 10 || *p == '.' || *p == 'e' || *p == 'E' ||
        *p == '-' || *p == '+') {
        return false;
    }
    const double whole = static_cast<double>(digits);
    // 32.005 is read as 32005 with 3 decimals, and 32005 / 1000 is rounded just once.
    value = fraction > 0 ? whole / kPowers[fraction] : whole;
    value = negative ? -value : value;
    // The only place where at_ moves, so that each return of false leaves the number whole for
    // numberText().
    at_ = p;
    return true;
}

// --- values ----------------------------------------------------------------

JsonReader::Type JsonReader::peek() {
    if (absent_) {
        return Type::kNull;
    }
    skipBlanks();
    switch (peekByte()) {
        case 'n':
            return Type::kNull;
        case 't':
        case 'f':
            return Type::kBoolean;
        case '"':
            return Type::kString;
        case '[':
            return Type::kArray;
        case '{':
            return Type::kObject;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return Type::kNumber;
        case -1:
            notJson("the text ends where a value should be");
        default:
            notJson("no value starts here");
    }
}

double JsonReader::number() {
    if (peek() != Type::kNumber) {
        fail("expected a number");
    }
    double v = 0;
    if (shortNumberInBlock(v)) {
        return v;
    }
    const std::string_view text = numberText();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // 1e999 is well-formed JSON but out of range for a double; it is refused with the value's
    // pointer instead of a byte offset.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        fail("expected a finite number");
    }
    return v;
}

int JsonReader::integer() {
    const double v = number();
    // Judged by value, not spelling: 3.0 and 3e0 both give 3. The range is tested before the cast,
    // which would be undefined for a double that int cannot hold; -2147483648 is refused as well,
    // its magnitude being one above the maximum.
    if (v != std::trunc(v) || std::fabs(v) > std::numeric_limits<int>::max()) {
        fail("expected a whole number");
    }
    return static_cast<int>(v);
}

bool JsonReader::boolean() {
    if (peek() != Type::kBoolean) {
        fail("expected true or false");
    }
    if (peekByte() == 't') {
        literal("true");
        return true;
    }
    literal("false");
    return false;
}

std::string JsonReader::text() {
    if (peek() != Type::kString) {
        fail("expected a string");
    }
    // Past the opening quote, which peek() has made sure is in the block.
    ++at_;
    std::string out;
    stringInto(out);
    return out;
}

double JsonReader::numberOrNaN() {
    if (isNull()) {
        // Consumes the null or, for an absent member, clears absent_; left set, it would make the
        // next value read as null too.
        skip();
        return std::numeric_limits<double>::quiet_NaN();
    }
    return number();
}

std::optional<double> JsonReader::optionalNumber() {
    if (isNull()) {
        skip();
        return std::nullopt;
    }
    return number();
}

std::optional<int> JsonReader::optionalInteger() {
    if (isNull()) {
        skip();
        return std::nullopt;
    }
    return integer();
}

std::optional<std::string> JsonReader::optionalText() {
    if (isNull()) {
        skip();
        return std::nullopt;
    }
    return text();
}

std::optional<bool> JsonReader::optionalBoolean() {
    if (isNull()) {
        skip();
        return std::nullopt;
    }
    return boolean();
}

// The arrays gather in a vector kept from one array to the next, and come
// out in one allocation of their size.
std::vector<double> JsonReader::numbers() {
    return numberArray(false);
}

std::vector<double> JsonReader::numbersOrNaN() {
    return numberArray(true);
}

std::vector<double> JsonReader::numberArray(bool nullIsNaN) {
    // Cleared but not freed, so its capacity serves the next array. A null or absent array comes
    // out empty.
    numbers_.clear();
    if (!beginArray()) {
        return {};
    }
    for (bool first = true; nextElement(first); first = false) {
        // A short number at once; anything else the long way, at its pointer.
        skipBlanks();
        double v = 0;
        if (!shortNumberInBlock(v)) {
            // The element's index goes on the path only on this slower way, where an error may
            // need it; the count of values gathered so far is that index.
            pushIndex(numbers_.size());
            v = nullIsNaN ? numberOrNaN() : number();
            pop();
        }
        numbers_.push_back(v);
    }
    return {numbers_.begin(), numbers_.end()};
}

std::vector<std::string> JsonReader::texts() {
    texts_.clear();
    array([&](std::size_t) { texts_.push_back(text()); });
    // Moves the strings out; texts_ keeps only its own storage for the next call.
    return {std::make_move_iterator(texts_.begin()), std::make_move_iterator(texts_.end())};
}

void JsonReader::skip() {
    // An absent member has no bytes in the text, so clearing the flag is all there is to consume.
    if (absent_) {
        absent_ = false;
        return;
    }
    // Without recursion: the closing brackets still owed.
    std::string open;
    do {
        switch (peek()) {
            case Type::kNull:
                literal("null");
                break;
            case Type::kBoolean:
                literal(peekByte() == 't' ? "true" : "false");
                break;
            case Type::kNumber:
                numberText();
                break;
            case Type::kString:
                ++at_;
                // The contents are dropped, but escapes and control characters are still checked
                // on the way.
                stringInto(scratch_);
                break;
            case Type::kArray:
            case Type::kObject: {
                const bool isObject = take() == '{';
                // Brackets opened here count together with the levels the caller is already in, so
                // one limit holds for both.
                if (open.size() + depth_ >= kMaxDepth) {
                    notJson("nested too deeply");
                }
                skipBlanks();
                // An empty object or array is a complete value: the break leads to the closing
                // loop below, with nothing added to open.
                if (peekByte() == (isObject ? '}' : ']')) {
                    ++at_;
                    break;
                }
                open += isObject ? '}' : ']';
                if (isObject) {
                    expect('"');
                    stringInto(scratch_);
                    expect(':');
                }
                // Goes to the loop's condition, which holds since open has just grown, and so on
                // to the first element or member value.
                continue;
            }
        }
        // After a value: the next of its array or object, or their ends.
        while (!open.empty()) {
            skipBlanks();
            const char c = take();
            if (c == open.back()) {
                open.pop_back();
                continue;
            }
            if (c != ',') {
                --at_;
                notJson(std::string("expected ',' or '") + open.back() + "'");
            }
            if (open.back() == '}') {
                // A comma in an object must be followed by a name, so {"a":1,} is refused; in an
                // array peek() refuses the bracket after a last comma.
                expect('"');
                stringInto(scratch_);
                expect(':');
            }
            break;
        }
    } while (!open.empty());
}

// Returns the next value's text exactly as written, inner blanks included, by skipping it while
// refill() saves each block that passes. The value is thereby checked as JSON.
std::string JsonReader::capture() {
    if (absent_) {
        absent_ = false;
        return "null";
    }
    std::string out;
    skipBlanks();
    record_ = &out;
    // Set after the blanks are skipped, since that may itself refill the block.
    mark_ = at_;
    try {
        skip();
    } catch (...) {
        // record_ points to the local string; left set, a later refill would append to a destroyed
        // object.
        record_ = nullptr;
        throw;
    }
    out.append(mark_, at_);
    record_ = nullptr;
    return out;
}

// Reads text taken out of another reader, such as a captured member, with that reader's path and
// the key in front, so that pointers in errors are those of the whole document. Byte offsets count
// from the start of this text.
JsonReader::JsonReader(std::string_view text, const JsonReader& at, std::string_view key)
    : JsonReader(text) {
    steps_ = at.steps_;
    depth_ = at.depth_;
    push(key);
}

void JsonReader::finish() {
    skipBlanks();
    // Blanks may follow the value, but a second one, as in "{} {}", is an error.
    if (peekByte() != -1) {
        notJson("more text after the value");
    }
}

// --- objects and arrays ----------------------------------------------------

bool JsonReader::beginObject() {
    const Type t = peek();
    if (t == Type::kNull) {
        skip();
        return false;
    }
    if (t != Type::kObject) {
        fail("expected an object");
    }
    ++at_;
    return true;
}

// Pass first as true only for the first call after beginObject(), and read or skip each value
// before asking for the next name. When this returns false the closing brace is consumed; the path
// in steps_ is left alone.
bool JsonReader::nextMember(std::string& key, bool first) {
    skipBlanks();
    const char c = take();
    if (c == '}') {
        return false;
    }
    if (!first) {
        if (c != ',') {
            --at_;
            notJson("expected ',' or '}'");
        }
        expect('"');
    } else if (c != '"') {
        --at_;
        notJson("expected a member's name");
    }
    stringInto(key);
    expect(':');
    return true;
}

bool JsonReader::beginArray() {
    const Type t = peek();
    if (t == Type::kNull) {
        skip();
        return false;
    }
    if (t != Type::kArray) {
        fail("expected an array");
    }
    ++at_;
    skipBlanks();
    return true;
}

// The bracket is tested before the comma, so an empty array ends at once. After a comma this
// returns true even if a bracket follows; the reading of the element then fails.
bool JsonReader::nextElement(bool first) {
    skipBlanks();
    if (peekByte() == ']') {
        ++at_;
        return false;
    }
    if (!first) {
        expect(',');
    }
    return true;
}

void JsonReader::grow() {
    // The limit bounds the path as skip() bounds its open brackets; below it the storage doubles,
    // 8 to 16 to 32, and keeps the steps already there.
    if (depth_ >= kMaxDepth) {
        notJson("nested too deeply");
    }
    steps_.resize(steps_.size() * 2);
}

// Lets a missing member go through the same readers as a null one: optionalNumber() gives an empty
// optional, while number() fails with a pointer that ends in the key. The flag lasts until skip()
// or capture() clears it; the key stays on the path until popped.
void JsonReader::readAbsent(std::string_view key) {
    push(key);
    absent_ = true;
}

std::string JsonReader::pointer() const {
    std::string out;
    // Only the first depth_ steps are in use; those after them are spare or left from earlier
    // values. A member "b/c" in element 2 of "a" gives "/a/2/b~1c".
    for (std::size_t k = 0; k < depth_; ++k) {
        out += '/';
        if (steps_[k].inArray) {
            out += std::to_string(steps_[k].index);
        } else {
            appendToken(out, steps_[k].key);
        }
    }
    return out;
}

void JsonReader::fail(const std::string& what) const {
    const std::string at = pointer();
    // The pointer of the outermost value is empty, so "/" is shown in its place.
    throw ResultsError((at.empty() ? std::string("/") : at) + ": " + what);
}

// For a fault found below the current value: the text is appended as given, without escaping, so
// it may hold several steps joined by "/".
void JsonReader::failAt(std::string_view below, const std::string& what) const {
    throw ResultsError(pointer() + "/" + std::string(below) + ": " + what);
}

}  // namespace kavri::results
