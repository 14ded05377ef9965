// Reads a JSON text value by value, front to back, without building a tree
// of it: the caller asks for what it expects where it expects it (a number,
// a text, an object's members, an array's elements), and every value it
// does not ask for is passed over. A text may be read from memory or from a
// stream in blocks. Every error names the JSON pointer of the value and what
// was expected there ("/decks/0/basins/2/name: expected a string"), or, for
// text that is not JSON, the byte where it stops being JSON.
//
// Texts are UTF-8: a byte that is not part of valid UTF-8, and an escaped
// surrogate without its pair, are read as U+FFFD.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kavri::results {

// A results file that cannot be used; what() is the reason.
class ResultsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
  public:
    enum class Type { kNull, kBoolean, kNumber, kString, kArray, kObject };

    explicit JsonReader(std::string_view text);
    // Reads the stream in blocks of the given size as the values are asked for.
    explicit JsonReader(std::istream& in, std::size_t blockBytes = 1 << 16);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The type of the next value (a member that is not there: null).
    Type peek();
    bool isNull() { return peek() == Type::kNull; }

    // The next value, which must be of the type asked for.
    double number();  // finite
    int integer();    // a whole number within int
    bool boolean();
    std::string text();
    // Null reads as NaN or as no value: what a run could not compute.
    double numberOrNaN();
    std::optional<double> optionalNumber();
    std::optional<int> optionalInteger();
    std::optional<std::string> optionalText();
    std::optional<bool> optionalBoolean();
    // Arrays of them; null reads as an empty array.
    std::vector<double> numbers();
    std::vector<double> numbersOrNaN();
    std::vector<std::string> texts();
    // Passes over the next value, whatever it is.
    void skip();
    // The next value's text as it stands, for reading later with a reader
    // of its own (below). Null for a member left out.
    std::string capture();
    // A reader of the text captured of the member `key` of the object that
    // `at` is reading: its errors name the pointers below that member.
    JsonReader(std::string_view text, const JsonReader& at, std::string_view key);

    // An object whose members the caller knows by the names in `keys`:
    // member(key) reads the value of each of them that the object has (the
    // key is one of `keys`), every other member is passed over, and then
    // member(key) is called once more for each of `keys` the object lacks,
    // with a null as its value, so that a member left out means what null
    // means there. Null in place of the object: every member is null.
    template <class F>
    void object(std::span<const std::string_view> keys, F&& member);
    // The elements of an array, each read by element(index). Null: none.
    template <class F>
    void array(F&& element);

    // Ends the reading: only blanks may follow the value read.
    void finish();

    // The error at the value about to be read (or just read).
    [[noreturn]] void fail(const std::string& what) const;
    // The error at a value below the one about to be read (or just read),
    // `below` its pointer from there, as written ("depthsInches/0").
    [[noreturn]] void failAt(std::string_view below, const std::string& what) const;
    std::string pointer() const;

  private:
    // Nesting deeper than this is refused rather than followed.
    static constexpr std::size_t kMaxDepth = 512;

    struct Step {
        std::string_view key;  // the member's name, for a step into an object
        std::size_t index = 0;
        bool inArray = false;
    };

    bool beginObject();  // false for null
    bool nextMember(std::string& key, bool first);
    bool beginArray();  // false for null
    bool nextElement(bool first);
    // The key must outlive the step (the object's keys, the member's name).
    void push(std::string_view key) {
        if (depth_ == steps_.size()) {
            grow();
        }
        steps_[depth_++] = {key, 0, false};
    }
    void pushIndex(std::size_t index) {
        if (depth_ == steps_.size()) {
            grow();
        }
        steps_[depth_++] = {{}, index, true};
    }
    void pop() { --depth_; }
    void grow();
    void readAbsent(std::string_view key);

    // The lexer over the blocks.
    bool refill();
    int peekByte();  // -1 at the end
    char take();     // the next byte; the end is not JSON
    void skipBlanks() {
        if (at_ == end_ || static_cast<unsigned char>(*at_) <= ' ') {
            skipBlanksAndRefill();
        }
    }
    void skipBlanksAndRefill();
    void expect(char c);
    void literal(std::string_view word);
    void stringInto(std::string& out);
    void escapeInto(std::string& out);
    unsigned long hex4();
    void utf8Into(std::string& out, unsigned char lead);
    std::string_view numberText();
    bool shortNumberInBlock(double& value);
    std::vector<double> numberArray(bool nullIsNaN);
    std::size_t offset() const;
    [[noreturn]] void notJson(const std::string& what) const;

    std::istream* in_ = nullptr;
    std::vector<char> block_;
    const char* base_ = nullptr;  // the start of the text or of the block
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::size_t before_ = 0;  // bytes of the blocks before this one
    bool absent_ = false;     // the next value is a member left out
    std::vector<Step> steps_;
    std::size_t depth_ = 0;
    std::string scratch_;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
    std::string* record_ = nullptr;  // where capture() copies the bytes read
    const char* mark_ = nullptr;     // the first byte not yet copied
};

template <class F>
void JsonReader::object(std::span<const std::string_view> keys, F&& member) {
    // Which of the keys came; objects of more than 64 known keys do not occur.
    unsigned long long seen = 0;
    if (beginObject()) {
        std::string key;
        for (bool first = true; nextMember(key, first); first = false) {
            std::size_t k = 0;
            while (k < keys.size() && keys[k] != key) {
                ++k;
            }
            push(key);
            if (k < keys.size() && k < 64) {
                seen |= 1ull << k;
                member(keys[k]);
            } else {
                skip();
            }
            pop();
        }
    }
    for (std::size_t k = 0; k < keys.size() && k < 64; ++k) {
        if ((seen & (1ull << k)) == 0) {
            readAbsent(keys[k]);
            member(keys[k]);
            absent_ = false;
            pop();
        }
    }
}

template <class F>
void JsonReader::array(F&& element) {
    if (!beginArray()) {
        return;
    }
    std::size_t index = 0;
    for (bool first = true; nextElement(first); first = false) {
        pushIndex(index);
        element(index);
        pop();
        ++index;
    }
}

}  // namespace kavri::results
